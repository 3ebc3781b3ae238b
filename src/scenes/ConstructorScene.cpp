/*
 * Lays out the level-authoring screen in code and wires its buttons to the objects that do the
 * work. Small helpers place boxes, labels, buttons and swatches at fixed positions; BuildControls
 * fills the lower panel with them, and its button listeners call straight into
 * ConstructorControls. The build order matters: the constructor must exist before the controls
 * that refer to it, and the label pointers are gathered first and handed over in one go.
 * Registration stores a builder with its own copy of the options, which the scene manager can run
 * later.
 */
#include "scenes/ConstructorScene.h"

#include "composition/Config.h"
#include "constructor/CellMarks.h"
#include "constructor/ConstructorControls.h"
#include "constructor/ConstructorInstaller.h"
#include "constructor/ConstructorPalette.h"
#include "constructor/GameBoardConstructor.h"
#include "engine/render/Camera.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/SceneRoots.h"
#include "view/CellTemplates.h"

#include <string>

namespace Vantor::Quiltor {

namespace {

using Engine::Color;
using Engine::Vector2;

constexpr Color Backdrop{0.13f, 0.14f, 0.17f, 1.0f};
constexpr Color Ink{0.17f, 0.19f, 0.25f, 1.0f};
constexpr Color Paper{0.95f, 0.95f, 0.93f, 1.0f};
constexpr Color Face{1.0f, 1.0f, 1.0f, 0.93f};
// The button rows start 100 units apart, so this height leaves a gap of 10 between them.
constexpr float RowHeight = 90.0f;

// A node laid out from the canvas's lower-left corner, in canvas units.
Engine::Node& Box(Engine::Node& parent, const std::string& name, float x, float y, float w,
                  float h) {
    // With anchors and pivot all at zero, x and y measure from the parent's lower-left corner to
    // the box's own. Coordinates are therefore local to the parent: the name line at y 84 sits 84
    // above the bottom of the top bar, not of the canvas.
    Engine::Node& node = parent.CreateChild(name);
    auto& rect = node.AddComponent<Engine::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetSizeDelta({w, h});
    rect.SetAnchoredPosition({x, y});
    return node;
}

// Puts the text on the node itself, so the caller passes a node that already has its rectangle,
// such as one from Box.
Engine::Text& Label(Engine::Node& node, const std::string& text, float size, Color color,
                    Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter) {
    auto& label = node.AddComponent<Engine::Text>(text, size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    return label;
}

// A button with a face and a centred label; returns the face.
Engine::Image& ButtonBox(Engine::Node& parent, const std::string& name, float x, float y, float w,
                         std::function<void()> onClick, Color face = Face) {
    // The name serves as both node name and caption, so renaming a button here changes what the
    // user reads.
    Engine::Node& node = Box(parent, name, x, y, w, RowHeight);
    auto& image = node.AddComponent<Engine::Image>(face);
    image.SetCornerRadius(18.0f);
    node.AddComponent<Engine::Button>().AddListener(std::move(onClick));
    // Colour swatches speak for themselves.
    if (name.rfind("Colour ", 0) != 0) {
        // The caption gets a child node stretched over the face, so it follows the button's size
        // and the face keeps its own node.
        Engine::Node& text = node.CreateChild("Label");
        text.AddComponent<Engine::RectTransform>().StretchToParent();
        Label(text, name, 34.0f, Ink);
    }
    return image;
}

// A colour in a light frame, so that a dark colour or none still reads as a box.
Engine::Image& Swatch(Engine::Node& parent, const std::string& name, float x, float y, float w) {
    // The frame grows by the border on all four sides: a swatch 150 wide gets a frame of 158 by
    // 98, starting 4 units lower and further left.
    constexpr float border = 4.0f;
    Box(parent, name + " frame", x - border, y - border, w + 2 * border, RowHeight + 2 * border)
        .AddComponent<Engine::Image>(Color{Paper.r, Paper.g, Paper.b, 0.55f})
        .SetCornerRadius(14.0f);
    Box(parent, name + " ground", x, y, w, RowHeight)
        .AddComponent<Engine::Image>(Backdrop)
        .SetCornerRadius(12.0f);
    // The colour goes in last, over the frame and the opaque ground. It starts clear, so the
    // ground shows through until a colour is set on the returned image.
    Engine::Node& node = Box(parent, name, x, y, w, RowHeight);
    auto& image = node.AddComponent<Engine::Image>(Color::Clear());
    image.SetCornerRadius(12.0f);
    return image;
}

// Fills the panel row by row from the top, and stores in `labels` the texts and images that the
// controls update later. The listeners keep the address of `controls`, so it must stay in place
// for as long as the buttons can be pressed.
void BuildControls(Engine::Node& canvas, ConstructorControls& controls,
                   ConstructorControls::Labels& labels) {
    ConstructorControls* c = &controls;
    // Coordinates are within the 610-high panel: the top row spans 510 to 600, and the rows below
    // step down by 100.
    float y = 510.0f;
    const char* kinds[] = {"Square", "Hexagon", "Triangle"};
    // The index gives both the position (20, 200, 380) and the GameMode value, so the captions
    // must stay in the order of that enum. The faces are stored in the same order.
    for (int i = 0; i < 3; ++i)
        labels.kindFaces.push_back(
            &ButtonBox(canvas, kinds[i], 20.0f + 180.0f * i, y, 170.0f,
                       [c, i] { c->SetGridKind(static_cast<GameMode>(i)); }));
    ButtonBox(canvas, "Rebuild", 580.0f, y, 170.0f, [c] { c->Rebuild(); });
    ButtonBox(canvas, "Save", 760.0f, y, 150.0f, [c] { c->Save(); });
    ButtonBox(canvas, "Load", 920.0f, y, 140.0f, [c] { c->Load(); });

    y = 410.0f;
    ButtonBox(canvas, "X-", 20.0f, y, 110.0f, [c] { c->ChangeSize(-1, 0); });
    ButtonBox(canvas, "X+", 140.0f, y, 110.0f, [c] { c->ChangeSize(1, 0); });
    labels.size = &Label(Box(canvas, "Size", 260.0f, y, 220.0f, RowHeight), "", 44.0f, Paper);
    ButtonBox(canvas, "Y-", 490.0f, y, 110.0f, [c] { c->ChangeSize(0, -1); });
    ButtonBox(canvas, "Y+", 610.0f, y, 110.0f, [c] { c->ChangeSize(0, 1); });
    // The current state is read at the press, not when the button is built, so repeated presses
    // switch name editing on and off.
    ButtonBox(canvas, "Name", 760.0f, y, 300.0f, [c] { c->SetEditingName(!c->EditingName()); });

    y = 310.0f;
    const char* modes[] = {"Normal", "Active", "Wall"};
    // As with the grid kinds, the index is cast to ConstructorMode, so the order of the captions
    // must match the enum.
    for (int i = 0; i < 3; ++i)
        labels.modeFaces.push_back(
            &ButtonBox(canvas, modes[i], 20.0f + 180.0f * i, y, 170.0f,
                       [c, i] { c->SetPaintMode(static_cast<ConstructorMode>(i)); }));
    ButtonBox(canvas, "-", 580.0f, y, 90.0f, [c] { c->StepFigureIndex(-1); });
    labels.figure = &Label(Box(canvas, "Figure", 680.0f, y, 120.0f, RowHeight), "", 44.0f, Paper);
    ButtonBox(canvas, "+", 810.0f, y, 90.0f, [c] { c->StepFigureIndex(1); });
    labels.figureSwatch = &Swatch(canvas, "Figure colour", 910.0f, y, 150.0f);

    y = 210.0f;
    const auto& palette = ConstructorPalette::Figures;
    // Boxes 80 wide at a pitch of 88 fit twelve to the row: the twelfth ends at 20 + 88 * 11 + 80
    // = 1068 of 1080. A thirteenth would run off the panel.
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const Color colour = palette[i];
        // The "Colour " prefix, with its space, is what makes ButtonBox leave out the caption. The
        // plain "Colour" button further down lacks the space and so keeps its text.
        ButtonBox(
            canvas, "Colour " + std::to_string(i + 1), 20.0f + 88.0f * i, y, 80.0f,
            [c, colour] { c->SetFigureColor(colour); }, colour);
    }

    y = 110.0f;
    ButtonBox(canvas, "Background", 20.0f, y, 300.0f, [c] { c->NextBackground(); });
    labels.backgroundSwatch = &Swatch(canvas, "Background colour", 330.0f, y, 90.0f);
    ButtonBox(canvas, "Win fill", 440.0f, y, 300.0f, [c] { c->NextWinFill(); });
    labels.winFillSwatch = &Swatch(canvas, "Win fill colour", 750.0f, y, 90.0f);
    ButtonBox(canvas, "Colour", 860.0f, y, 200.0f, [c] { c->NextFigureColor(); });

    // The help box ends at 8 + 96 = 104, just under the lowest button row at 110.
    Label(Box(canvas, "Help", 20.0f, 8.0f, 1040.0f, 96.0f), ConstructorControls::HelpText(), 26.0f,
          Paper, Engine::TextAnchor::MiddleLeft);
}

} // namespace

void BuildConstructorScene(Engine::Scene& scene, const ConstructorSceneOptions& options) {
    const BoardSceneRoots roots = CreateBoardSceneRoots(scene);
    Engine::Node& board = *roots.board;
    Engine::Node& figures = *roots.figures;

    Engine::CanvasScaler* scaler = nullptr;
    Engine::Node& canvas = CreateScreenCanvas(scene, "Canvas", 0, &scaler);
    // The board rectangle carries no image: presses on it reach the board.
    Engine::Node& boardView = Box(canvas, "Board view", 0.0f, 620.0f, 1080.0f, 1140.0f);
    // No figures here, so the pool strip stays empty; the view wants one.
    Engine::Node& pool = Box(canvas, "Pool", 0.0f, 0.0f, 1080.0f, 0.0f);
    // The areas stack up to the 1920 reference height: controls 0 to 610, board 620 to 1760, top
    // bar 1770 to 1920.
    Engine::Node& top = Box(canvas, "Top bar", 0.0f, 1770.0f, 1080.0f, 150.0f);
    top.AddComponent<Engine::Image>(Backdrop);
    Engine::Node& panel = Box(canvas, "Controls", 0.0f, 0.0f, 1080.0f, 610.0f);
    panel.AddComponent<Engine::Image>(Backdrop);

    Engine::Node& configNode = scene.CreateRoot("Config");
    // The objects are given by position. The two nulls stand where the play scene passes its
    // settings button and timer text, which this scene does not have.
    configNode.AddComponent<Config>(Config::Objects{&board, &pool,
                                                    boardView.GetComponent<Engine::RectTransform>(),
                                                    &figures, scaler, nullptr, nullptr});
    scene.CreateRoot("Installer").AddComponent<ConstructorInstaller>();

    auto& constructor = scene.CreateRoot("Constructor").AddComponent<GameBoardConstructor>();
    constructor.SetSceneObjects(&board, boardView.GetComponent<Engine::RectTransform>());
    // Takes the first eight palette colours, so the palette must hold at least eight entries or
    // the range would run past its end.
    constructor.FigureColors.assign(ConstructorPalette::Figures.begin(),
                                    ConstructorPalette::Figures.begin() + 8);
    constructor.Name = "New Level";
    // An empty function is not passed on, so the component keeps its own default log.
    if (options.debugLog)
        constructor.SetDebugLog(options.debugLog);

    auto& controls =
        scene.CreateRoot("Controls").AddComponent<ConstructorControls>(constructor, options.file);
    if (options.debugLog)
        controls.SetDebugLog(options.debugLog);
    // The labels are collected from two places, the top bar here and the panel in BuildControls,
    // and then moved into the controls as a whole. Anything added to this struct after the move
    // would not reach them.
    ConstructorControls::Labels labels;
    labels.name = &Label(Box(top, "Name", 20.0f, 84.0f, 1040.0f, 62.0f), "", 38.0f, Paper,
                         Engine::TextAnchor::MiddleLeft);
    // Two lines: a fault that keeps a level from being saved is read whole.
    labels.status = &Label(Box(top, "Status", 20.0f, 4.0f, 1040.0f, 76.0f), "", 25.0f, Paper,
                           Engine::TextAnchor::MiddleLeft);
    BuildControls(panel, controls, labels);
    controls.SetLabels(std::move(labels));
    // After the constructor and the controls: the dots show this frame's records.
    scene.CreateRoot("Cell marks").AddComponent<CellMarks>(constructor);
}

void RegisterConstructorScene(Engine::Application& application, ConstructorSceneOptions options) {
    // One template path stands for the whole set, so the templates are not registered again when
    // another scene has already done it.
    if (!application.GetResources().Contains("Prefabs/SpriteSquare"))
        RegisterCellTemplates(application.GetResources());
    // The options are captured by value because the builder may run long after this call has
    // returned.
    application.GetSceneManager().RegisterScene(
        ConstructorSceneName,
        [options](Engine::Scene& scene) { BuildConstructorScene(scene, options); });
}

} // namespace Vantor::Quiltor
