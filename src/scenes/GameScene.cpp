/*
 * Builds the play screen in code: board, top bar, pool strip, control buttons, win panel, settings
 * and sounds. Game receives a factory for its views; the factory leaves a weak reference to the
 * newest view in a slot shared with GameSceneParts, through which the hint button and the settings
 * listener reach it. Button presses go to Game, InputHandler, RestartButton, HintButton or
 * Settings. Some parts are needed before they can exist, so the factory reads the settings through
 * a pointer filled in later, and the gear button gets its real listener once the settings panel is
 * built.
 */
#include "scenes/GameScene.h"

#include "composition/Config.h"
#include "composition/SOInstaller.h"
#include "composition/TestInstaller.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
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
#include "frontend/AudioPlayer.h"
#include "frontend/Settings.h"
#include "input/InputHandler.h"
#include "play/Game.h"
#include "play/HintButton.h"
#include "play/LevelNameLabels.h"
#include "play/RestartButton.h"
#include "play/RotationButtonsState.h"
#include "play/Timer.h"
#include "play/UndoButtonState.h"
#include "play/WinPanel.h"
#include "play/core/SavedPlay.h"
#include "scenes/PictureTiles.h"
#include "scenes/SceneRoots.h"
#include "scenes/SettingsPanel.h"
#include "scenes/UiKit.h"
#include "view/AbstractGameView.h"
#include "view/CellTemplates.h"
#include "view/GameViewSquare.h"
#include "view/ViewFactory.h"

#include <iostream>
#include <vector>

namespace Vantor::Quiltor {

using Ui::Box;

// The lock is dropped at the end of the statement, so the caller gets a plain pointer that does
// not keep the view alive. It is null before the first view and after the last owner has let go;
// check it at each use rather than storing it.
AbstractGameView* GameSceneParts::View() const {
    return currentView->lock().get();
}

namespace {

// Layout in canvas units of the 1080 x 1920 reference canvas. The board area
// stretches with the screen; the bars keep their size at the top and bottom.
// As tall as the smallest control and a margin.
constexpr float TopBarHeight = 150.0f;
// The strip ends at 230 + 350 = 580, which leaves 20 units below the board. On a canvas 1920 high
// the board view is 1920 - 600 - 150 = 1170 tall with its centre raised by (600 - 150) / 2 = 225,
// so it spans 600 to 1770, exactly between the strip's margin and the top bar.
constexpr float BoardBottom = 600.0f;
constexpr float StripBottom = 230.0f;
constexpr float StripHeight = 350.0f;
// The row under the strip: undo, the two turns and the hint, centred as a group.
constexpr float ControlSpacing = 260.0f;

// Box fields run lower anchor, upper anchor, pivot, size, position. Where the anchors differ on an
// axis, the size is added to the parent's extent, so zero here means exactly as large as the
// parent.
const Box Stretch{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {}};

std::shared_ptr<const Engine::AudioClip> Clip(const GameSceneContext& context, const char* name) {
    return Engine::AudioClip::Load(context.assets / "Sounds" / name);
}

// Carries the finished widgets out to BuildGameScene, which creates the WinPanel component from
// them on the root node.
struct WinPanelBuild {
    WinPanel::Objects objects;
    Engine::Node* root = nullptr;
};

// Builds the win screen's nodes and hands back what WinPanel needs to fill them in. It also stores
// the two buttons, the grade and the time in `parts`. The listeners hold a reference to `game`,
// which must therefore outlive the buttons.
WinPanelBuild BuildWinPanel(Engine::Scene& scene, GameSceneParts& parts, Game& game,
                            bool singleLevel) {
    Engine::Node& canvas = CreateScreenCanvas(scene, "Win canvas", 10, nullptr);
    Engine::Node& panel = Ui::Panel(canvas, "Win panel", Stretch);
    Ui::Fill(panel, Ui::Dim);
    Engine::Node& card = Ui::Panel(
        panel, "Card", Box{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {940.0f, 1600.0f}, {}});
    Ui::Fill(card, Ui::Paper, 64.0f);

    Ui::Label(card, "Title", "Level solved", 68.0f, Ui::Ink,
              Box{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {860.0f, 100.0f}, {0.0f, -40.0f}});
    auto& name =
        Ui::Label(card, "Level name", "", 46.0f, Ui::MutedInk,
                  Box{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {860.0f, 64.0f}, {0.0f, -140.0f}});
    const auto star = Ui::StarTexture(160);
    Engine::Image* stars[3];
    // In a low arch, the middle star raised.
    for (int i = 0; i < 3; ++i) {
        // For i = 0, 1, 2 the stars stand at x = -170, 0 and 170. At 150 wide that leaves 20
        // between them; the middle one hangs at -280, 25 units higher than its neighbours at -305.
        Engine::Node& node = Ui::Panel(card, "Star" + std::to_string(i + 1),
                                       Box{{0.5f, 1.0f},
                                           {0.5f, 1.0f},
                                           {0.5f, 0.5f},
                                           {150.0f, 150.0f},
                                           {(i - 1) * 170.0f, i == 1 ? -280.0f : -305.0f}});
        stars[i] = &Ui::Fill(node, Ui::Gold);
        // All three stars share the one texture made above the loop.
        stars[i]->SetTexture(star);
    }
    auto& grade =
        Ui::Label(card, "Grade", "", 60.0f, Ui::GradeInk,
                  Box{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {860.0f, 80.0f}, {0.0f, -388.0f}});
    // Room for two lines above the picture: the longest line wraps on a narrow card.
    auto& nextStar =
        Ui::Label(card, "Next star", "", 36.0f, Ui::Ink,
                  Box{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {860.0f, 96.0f}, {0.0f, -466.0f}});
    // Aligned to the top, so a single line stays close under the grade instead of floating in the
    // middle of the two-line box.
    nextStar.SetAlignment(Engine::TextAnchor::UpperCenter);
    // Below the next-star line, above the time; the tiles show the board on
    // its backdrop, framed, kept within the card (see PictureTiles).
    Engine::Node& picture =
        Ui::Panel(card, "Board picture",
                  Box{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {648.0f, 720.0f}, {0.0f, -920.0f}});
    auto& shot = Ui::Fill(picture, Engine::Color::Clear());
    picture.AddComponent<PictureTiles>(shot, Engine::Vector2{820.0f, 680.0f})
        .SetBorder(Ui::Ink, 12.0f, 20.0f);
    auto& time =
        Ui::Label(card, "Time", "", 52.0f, Ui::Ink,
                  Box{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {860.0f, 70.0f}, {0.0f, 240.0f}});
    // Two buttons 380 wide, centred at -205 and 205, leave 30 units between them. A single level
    // changes their captions here, not their calls; Game learns of that mode through
    // SetSingleLevel.
    parts.winMapButton = &Ui::TextButton(
        card, "Map button", singleLevel ? "Quit" : "Map",
        Box{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {380.0f, 130.0f}, {-205.0f, 70.0f}},
        {0.9f, 0.9f, 0.92f, 1.0f}, Ui::Ink, [&game] { game.OpenMapScene(); });
    parts.nextLevelButton = &Ui::TextButton(
        card, "Next level button", singleLevel ? "Play again" : "Next level",
        Box{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {380.0f, 130.0f}, {205.0f, 70.0f}},
        Ui::Accent, Engine::Color::White(), [&game] { game.PlayNextLevel(); });
    parts.gradeText = &grade;
    parts.timeText = &time;
    // Every label keeps within the card: a long level name or caption shrinks.
    card.VisitComponents(true, [](Engine::Component& c) {
        // The sweep covers the whole card, so it reaches the button captions as well. Returning
        // false lets the visit go on to the remaining components.
        if (auto* text = dynamic_cast<Engine::Text*>(&c))
            text->SetFit(Engine::TextFit::Shrink);
        return false;
    });
    // Must come after the sweep, which has just set this label to shrink like the others.
    nextStar.SetFit(Engine::TextFit::Wrap);

    WinPanelBuild build;
    // The members are given by position, so this list must follow the order in WinPanel::Objects;
    // swapping two texts or two stars would still compile.
    build.objects = WinPanel::Objects{&time,    &grade,    &panel,
                                      stars[0], stars[1],  stars[2],
                                      &shot,    Ui::Paper, &parts.nextLevelButton->GetNode(),
                                      &name,    &nextStar};
    build.root = &panel;
    // Hidden once its contents are complete. The WinPanel component is added by the caller after
    // this, to a node that is already inactive.
    panel.SetActive(false);
    return build;
}

} // namespace

// Creates the scene's objects in dependency order. Many listeners below capture references to
// `parts`, `game` and other components, which works because those belong to scene nodes and not to
// this function's stack.
void BuildGameScene(Engine::Scene& scene, const GameSceneContext& context) {
    Engine::Node& partsNode = scene.CreateRoot("Game scene");
    auto& parts = partsNode.AddComponent<GameSceneParts>();
    partsNode.AddComponent<TestInstaller>();

    const BoardSceneRoots roots = CreateBoardSceneRoots(scene);
    parts.camera = roots.camera;
    Engine::Node& board = *roots.board;
    Engine::Node& figures = *roots.figures;

    // The controller updates before the settings panel (hierarchy order): the
    // back key that closes the panel finds play still paused, so it does not
    // also leave for the map in the same frame.
    Engine::Node& play = scene.CreateRoot("Play");
    // Copies the shared pointer, not the weak reference inside it, so the factory and
    // GameSceneParts::View use the same slot.
    auto viewSlot = parts.currentView;
    // A shared holder for a pointer that is not known yet: the settings panel is built further
    // down, after Game has already taken the factory.
    auto marksSetting = std::make_shared<Settings*>(nullptr);
    // Makes the view for a grid kind, applies the marks setting and publishes it in the slot. The
    // cast is unchecked, so BuildView must return a type derived from AbstractGameView. The slot
    // holds the view weakly; ownership goes to the caller through the returned pointer.
    auto& game = play.AddComponent<Game>([viewSlot, marksSetting](GameMode mode, IGame& owner) {
        auto view = std::static_pointer_cast<AbstractGameView>(BuildView(mode, owner));
        // While the holder is still null the test stops at its left side, and the view starts with
        // its marks off.
        view->SetFigureMarks(*marksSetting && (*marksSetting)->IsFigureMarksOn());
        *viewSlot = view;
        return std::shared_ptr<IView>(view);
    });
    parts.game = &game;
    game.SetSingleLevel(context.singleLevel);
    // Without preferences Game gets no play store. With them, the store writes its messages to the
    // error stream.
    if (context.preferences != nullptr)
        game.SetPlayStore(std::make_shared<PlayStore>(*context.preferences, std::cerr));
    parts.inputHandler = &play.AddComponent<InputHandler>();
    play.AddComponent<Timer>();

    Engine::CanvasScaler* scaler = nullptr;
    Engine::Node& canvas = CreateScreenCanvas(scene, "Canvas", 0, &scaler);

    // Top bar: map, timer, restart, settings.
    Engine::Node& bar = Ui::Panel(
        canvas, "Top bar", Box{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, TopBarHeight}, {}});
    Ui::Fill(bar, {0.0f, 0.0f, 0.0f, 0.22f});
    parts.mapButton = &Ui::TextButton(
        bar, "Map button", context.singleLevel ? "Quit" : "\u2630 Map",
        Box{{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {240.0f, Ui::MinTouchTarget}, {20.0f, 0.0f}},
        Ui::ButtonFace, Ui::Ink, [&game] { game.OpenMapScene(); }, 44.0f);
    // The timer over the level's name.
    parts.timerText =
        &Ui::Label(bar, "Timer", "00:00:00", 52.0f, Engine::Color::White(),
                   Box{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {420.0f, 64.0f}, {0.0f, 18.0f}});
    parts.levelNameText =
        &Ui::Label(bar, "Level name", "", 32.0f, Ui::BarInk,
                   Box{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {420.0f, 44.0f}, {0.0f, -34.0f}});
    Engine::Button& settingsButton = Ui::TextButton(
        bar, "Settings button", "\u2699",
        Box{{1.0f, 0.5f},
            {1.0f, 0.5f},
            {1.0f, 0.5f},
            {Ui::MinTouchTarget, Ui::MinTouchTarget},
            {-20.0f, 0.0f}},
        Ui::ButtonFace, Ui::Ink, [] {}, 72.0f);
    // The gear has an empty listener so far, since the settings do not exist yet. The call that
    // shows the panel is added after BuildSettingsPanel.
    parts.settingsButton = &settingsButton;
    parts.restartButton = &Ui::TextButton(
        bar, "Restart button", RestartButton::Caption,
        Box{{1.0f, 0.5f},
            {1.0f, 0.5f},
            {1.0f, 0.5f},
            // Room for its caption, and a gap before the gear.
            {236.0f, Ui::MinTouchTarget},
            {-164.0f, 0.0f}},
        Ui::ButtonFace, Ui::Ink, [] {}, 40.0f);
    // Takes the caption from the button's first child, so it relies on TextButton making the label
    // the first child node. The button itself was built with an empty listener because this
    // component needs its caption first.
    RestartButton* restart = &scene.CreateRoot("Restart").AddComponent<RestartButton>(
        game, parts.restartButton->GetNode().Children().front()->GetComponent<Engine::Text>());
    parts.restartButton->AddListener([restart] { restart->Press(); });
    parts.restart = restart;

    // The board's rectangle: full width, between the pool and the top bar.
    Engine::Node& boardView = Ui::Panel(canvas, "Board view",
                                        Box{{0.0f, 0.0f},
                                            {1.0f, 1.0f},
                                            {0.5f, 0.5f},
                                            {0.0f, -(BoardBottom + TopBarHeight)},
                                            {0.0f, (BoardBottom - TopBarHeight) * 0.5f}});
    // The strip's origin is the middle of its bottom edge, where the slots are laid from.
    Engine::Node& tray = Ui::Panel(
        canvas, "Pool tray",
        Box{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {-40.0f, StripHeight}, {0.0f, StripBottom}});
    // The tray is a backdrop with the same rectangle as the pool strip. With raycasts off, its
    // image does not take the presses made there.
    Ui::Fill(tray, {1.0f, 1.0f, 1.0f, 0.07f}, 48.0f).SetRaycastTarget(false);
    // As wide as the tray, so a highlighted slot stays inside it.
    Engine::Node& strip = Ui::Panel(
        canvas, "Pool",
        Box{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {-40.0f, StripHeight}, {0.0f, StripBottom}});

    // The four controls stand at -390, -130, 130 and 390 from the middle. At 150 wide they are 110
    // apart, and they reach from 50 up to 200, under the strip's bottom edge at 230.
    parts.undoButton = &Ui::TextButton(
        canvas, "Undo button", "Undo",
        Box{{0.5f, 0.0f},
            {0.5f, 0.0f},
            {0.5f, 0.0f},
            {150.0f, 150.0f},
            {-1.5f * ControlSpacing, 50.0f}},
        Ui::ButtonFace, Ui::Ink, [&game] { game.Undo(); }, 46.0f);
    // Counter-clockwise turns the positive way.
    parts.rotateLeftButton = &Ui::TextButton(
        canvas, "Rotate left button", "\u21ba",
        Box{{0.5f, 0.0f},
            {0.5f, 0.0f},
            {0.5f, 0.0f},
            {150.0f, 150.0f},
            {-0.5f * ControlSpacing, 50.0f}},
        Ui::ButtonFace, Ui::Ink, [&parts] { parts.inputHandler->Rotate(1); }, 84.0f);
    // The mirror of the left button: -1 is one clockwise step. The handler is looked up through
    // `parts` at the press.
    parts.rotateRightButton = &Ui::TextButton(
        canvas, "Rotate right button", "\u21bb",
        Box{{0.5f, 0.0f},
            {0.5f, 0.0f},
            {0.5f, 0.0f},
            {150.0f, 150.0f},
            {0.5f * ControlSpacing, 50.0f}},
        Ui::ButtonFace, Ui::Ink, [&parts] { parts.inputHandler->Rotate(-1); }, 84.0f);
    // The hint control, right of the rotation buttons.
    auto& hint = scene.CreateRoot("Hint").AddComponent<HintButton>(
        game, *parts.inputHandler, [&parts]() -> IView* { return parts.View(); },
        [&game] { return game.Grading(); });
    // Hint and game are linked in both directions: a hint is reported to the game through
    // NoteHint, and an undo clears the hint's marks, which may no longer fit the changed board.
    // The hint gets its view and grading through functions, so it sees the current ones and not
    // those from build time.
    hint.Hinted().Subscribe(&game, [&game](const void*) { game.NoteHint(); });
    game.Undone().Subscribe(&hint, [&hint](const void*) { hint.ClearMarks(); });
    Engine::Button& hintButton = Ui::TextButton(
        canvas, "Hint button", "?",
        Box{{0.5f, 0.0f},
            {0.5f, 0.0f},
            {0.5f, 0.0f},
            {150.0f, 150.0f},
            {1.5f * ControlSpacing, 50.0f}},
        Ui::ButtonFace, Ui::Ink, [&hint] { hint.ShowHint(); }, 84.0f);
    // TextButton has already given these buttons a face; this swaps its sprite, which makes the
    // four square 150-unit buttons round.
    for (Engine::Button* b :
         {parts.undoButton, parts.rotateLeftButton, parts.rotateRightButton, &hintButton})
        b->GetNode().GetComponent<Engine::Image>()->SetSpriteName("Circle");

    Engine::Node& configNode = scene.CreateRoot("Config");
    configNode.AddComponent<Config>(
        Config::Objects{&board, &strip, boardView.GetComponent<Engine::RectTransform>(), &figures,
                        scaler, &settingsButton.GetNode(), parts.timerText});

    // Needs `game` for the button listeners, and has to run before LevelNameLabels, which copies
    // the winPanel pointer when it is created.
    const WinPanelBuild win = BuildWinPanel(scene, parts, game, context.singleLevel);
    parts.winPanel = &win.root->AddComponent<WinPanel>(win.objects);
    parts.winPanelNode = win.root;
    play.AddComponent<LevelNameLabels>(game, std::vector<Engine::Text*>{parts.levelNameText},
                                       parts.winPanel);
    // Receives both turn buttons as a list, left first, along with the game and the input handler
    // they depend on.
    play.AddComponent<RotationButtonsState>(
        game, *parts.inputHandler,
        std::vector<Engine::Button*>{parts.rotateLeftButton, parts.rotateRightButton});
    play.AddComponent<UndoButtonState>(game, *parts.undoButton);

    const SettingsPanelParts panel = BuildSettingsPanel(scene, *context.preferences);
    Settings& settings = *panel.settings;
    parts.settings = &settings;
    parts.soundButton = panel.soundButton;
    parts.figureMarksButton = panel.figureMarksButton;
    parts.closeSettingsButton = panel.closeButton;
    // Added on top of the empty listener given when the gear was built.
    settingsButton.AddListener([&settings] { settings.ShowPanel(); });
    // Every view of the level in play follows the figure-marks setting.
    *marksSetting = &settings;
    // Covers a change made while a level is on screen; views made later read the setting in the
    // factory. Before the first level there is no view, hence the null check.
    settings.FigureMarksChange().Subscribe(&parts, [&parts, &settings](const void*) {
        if (AbstractGameView* view = parts.View())
            view->SetFigureMarks(settings.IsFigureMarksOn());
    });

    Engine::Node& audio = scene.CreateRoot("Audio");
    const auto placed = Clip(context, "FigureWasPlaced.wav");
    std::vector<Engine::AudioSource*> placedSources;
    // Three sources share one loaded clip, so the placing sound has more than one source to play
    // from.
    for (int i = 0; i < 3; ++i)
        placedSources.push_back(&audio.CreateChild("Placed " + std::to_string(i))
                                     .AddComponent<Engine::AudioSource>(placed));
    auto& impossible =
        audio.CreateChild("Drop impossible")
            .AddComponent<Engine::AudioSource>(Clip(context, "FigureDropImpossible.wav"));
    auto& filling = audio.CreateChild("Filling").AddComponent<Engine::AudioSource>(
        Clip(context, "Filling.wav"));
    // Takes the settings by reference, so it has to be created after the settings panel.
    audio.AddComponent<AudioPlayer>(placedSources, &impossible, &filling, settings);
}

void RegisterGameScene(Engine::Application& application, const GameSceneContext& context) {
    // The templates may already be there from another scene's registration; the square sprite's
    // path is the test for the whole set.
    if (!application.GetResources().Contains(GameViewSquare::SpritePath))
        RegisterCellTemplates(application.GetResources());
    // The context is copied into the builder, including its shared hold on the level list, so the
    // caller's own copy may go away. The preferences pointer is copied as a bare pointer and must
    // stay valid for as long as the scene can be built or run.
    application.GetSceneManager().RegisterScene(
        GameSceneName, [context](Engine::Scene& scene) { BuildGameScene(scene, context); },
        {std::make_shared<SOInstaller>(context.levelsList)});
}

} // namespace Vantor::Quiltor
