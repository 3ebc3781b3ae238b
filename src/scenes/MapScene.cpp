/*
 * Builds the node tree of the level map and wires its buttons. The small helpers each add one kind
 * of component and return a reference to it, and BuildMapScene collects the addresses in
 * Map::Parts as it goes. The Map component is created from those parts near the end, and the
 * button listeners come after it because they capture it. A press on a card or page button then
 * runs straight into Map.
 */
#include "scenes/MapScene.h"

#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/Map.h"
#include "frontend/MapArt.h"
#include "frontend/MapLevel.h"
#include "frontend/MapPageSlide.h"
#include "frontend/Settings.h"
#include "scenes/SceneRoots.h"
#include "scenes/SettingsPanel.h"
#include "scenes/UiKit.h"

#include <string>

namespace Vantor::Quiltor {

namespace {

using Engine::Color;
using Engine::Vector2;

constexpr Color Backdrop{0.11f, 0.13f, 0.24f, 1.0f};
constexpr Color Glow{0.36f, 0.42f, 0.78f, 0.10f};
constexpr Color Shadow{0.0f, 0.0f, 0.05f, 0.35f};
constexpr Color TitleColor{1.0f, 0.96f, 0.86f, 1.0f};
constexpr Color SubtitleColor{0.70f, 0.74f, 0.90f, 1.0f};
constexpr Color LockColor{0.30f, 0.30f, 0.33f, 1.0f};
constexpr Color PageButtonNormal{1.0f, 188.0f / 255.0f, 0.0f, 1.0f};
constexpr Color PageButtonOff{0.26f, 0.29f, 0.42f, 1.0f};

// Grid of cards in canvas units.
constexpr float CardWidth = 280;
constexpr float CardHeight = 300;
// With the card size this gives a pitch of 340 units between columns and 360 between rows.
constexpr float Gap = 60;
// The smallest control: 40 pixels on a 360-pixel-wide screen.
constexpr float TouchTarget = Ui::MinTouchTarget;

// Both anchors are the same point, so the size delta is the node's full size and `at` is its
// offset from that point of the parent.
Engine::RectTransform& Place(Engine::Node& node, Vector2 anchor, Vector2 size, Vector2 at) {
    auto& rt = node.AddComponent<Engine::RectTransform>();
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(at);
    return rt;
}

Engine::Node& Child(Engine::Node& parent, const std::string& name, Vector2 anchor, Vector2 size,
                    Vector2 at) {
    Engine::Node& node = parent.CreateChild(name);
    Place(node, anchor, size, at);
    return node;
}

Engine::Image& Picture(Engine::Node& node, Color color, float cornerRadius = 0) {
    auto& image = node.AddComponent<Engine::Image>(color);
    image.SetCornerRadius(cornerRadius);
    return image;
}

Engine::Text& Label(Engine::Node& node, const std::string& text, float size, Color color) {
    auto& label = node.AddComponent<Engine::Text>(text, size);
    label.SetColor(color);
    return label;
}

// Builds one card from its 0-based place in the grid. The MapLevel component sits on the outer
// entry node, while the button and the background image it is given belong to the inner card node.
MapLevel& Card(Engine::Node& grid, int index, const std::shared_ptr<Engine::Texture2D>& star,
               const std::shared_ptr<Engine::Texture2D>& lock) {
    const int column = index % 3;
    const int row = index / 3;
    // Centres the grid on the middle card, with row 0 at the top because y grows upwards. Index 0
    // lands at (-340, 360), index 4 at (0, 0) and index 5 at (340, 0).
    const Vector2 at{(column - 1) * (CardWidth + Gap), (1 - row) * (CardHeight + Gap)};
    Engine::Node& entry = Child(grid, "Level " + std::to_string(index + 1), {0.5f, 0.5f},
                                {CardWidth, CardHeight}, at);

    // Created before the card so that it lies beneath it, shifted 14 units down to show below the
    // lower edge.
    Engine::Node& shadow = Child(entry, "Shadow", {0.5f, 0.5f}, {CardWidth, CardHeight}, {0, -14});
    Picture(shadow, Shadow, 48).SetRaycastTarget(false);

    Engine::Node& card = entry.CreateChild("Card");
    card.AddComponent<Engine::RectTransform>().StretchToParent();
    MapLevel::Parts parts;
    parts.background = &Picture(card, MapLevel::ColorClosed, 48);
    parts.button = &card.AddComponent<Engine::Button>();

    Engine::Node& number = Child(card, "Number", {0.5f, 0.5f}, {CardWidth, 170}, {0, 38});
    parts.levelLabel = &Label(number, "", 112, Color::Black());

    Engine::Node& tray = Child(card, "Star tray", {0.5f, 0.0f}, {250, 96}, {0, 64});
    parts.starTray = &Picture(tray, MapLevel::StarTrayClosed, 48);
    // The tray, the stars and the lock are not raycast targets, so a press on them is meant for
    // the card, whose node holds the button.
    parts.starTray->SetRaycastTarget(false);
    Engine::Node& stars = Child(card, "Stars", {0.5f, 0.0f}, {240, 80}, {0, 62});
    // The offsets are -78, 0 and 78 for stars 72 wide, which leaves 6 units between neighbours.
    // The slot in parts.stars follows the same order from left to right.
    for (int k = 0; k < 3; ++k) {
        // The middle star rides a little higher, as on a medal.
        Engine::Node& node = Child(stars, "Star " + std::to_string(k + 1), {0.5f, 0.5f}, {72, 72},
                                   {(k - 1) * 78.0f, k == 1 ? 10.0f : 0.0f});
        auto& image = Picture(node, MapLevel::ColorStarNotActive);
        image.SetTexture(star);
        image.SetRaycastTarget(false);
        parts.stars[static_cast<std::size_t>(k)] = &image;
    }

    Engine::Node& badge = Child(card, "Lock", {1.0f, 1.0f}, {64, 64}, {-40, -40});
    auto& lockImage = Picture(badge, LockColor);
    lockImage.SetTexture(lock);
    lockImage.SetRaycastTarget(false);
    // The part is the whole badge node, not the image on it.
    parts.lockIcon = &badge;

    return entry.AddComponent<MapLevel>(parts);
}

// Returns the button and hands back its background image through `image`, since Map::Parts needs
// both. The node is placed from the bottom centre of the parent, and a corner radius of half the
// height rounds the ends fully.
Engine::Button& PageButton(Engine::Node& parent, const std::string& name, const std::string& arrow,
                           float x, Engine::Image*& image) {
    Engine::Node& node = Child(parent, name, {0.5f, 0.0f}, {250, 150}, {x, 230});
    image = &Picture(node, PageButtonNormal, 75);
    auto& button = node.AddComponent<Engine::Button>();
    Engine::Node& glyph = node.CreateChild("Arrow");
    glyph.AddComponent<Engine::RectTransform>().StretchToParent();
    Label(glyph, arrow, 84, Color::White());
    return button;
}

} // namespace

// Order matters here: the cards, page buttons and settings panel must exist before Map is created
// from their pointers, and Map before the listeners that call it.
void BuildMapScene(Engine::Scene& scene, LevelsList& levelsList,
                   Engine::IPreferences* preferences) {
    Engine::Node& cameraNode = scene.CreateRoot("Main Camera");
    cameraNode.AddComponent<Engine::Camera>().SetBackgroundColor(Backdrop);
    cameraNode.SetPosition({0, 0, -10});

    Engine::Node& canvas = CreateScreenCanvas(scene, "Canvas");

    // The first child of the canvas, so that what is created later lies over it.
    Engine::Node& backdrop = canvas.CreateChild("Backdrop");
    backdrop.AddComponent<Engine::RectTransform>().StretchToParent();
    Picture(backdrop, Backdrop);
    // Two soft discs of light behind the grid.
    for (auto [at, size] : {std::pair{Vector2{-330, 520}, 760.0f}, {Vector2{380, -480}, 900.0f}}) {
        Engine::Node& disc = Child(canvas, "Glow", {0.5f, 0.5f}, {size, size}, at);
        auto& image = Picture(disc, Glow);
        image.SetSpriteName("Circle");
        image.SetRaycastTarget(false);
    }

    Engine::Node& title = Child(canvas, "Title", {0.5f, 1.0f}, {1000, 190}, {0, -230});
    Label(title, "Quiltor", 150, TitleColor);
    Engine::Node& subtitle = Child(canvas, "Subtitle", {0.5f, 1.0f}, {1000, 80}, {0, -360});
    Label(subtitle, "Choose a level", 54, SubtitleColor);

    // Comes to 960 x 1020 units, just the span of the nine cards: the outer centres are 340 and
    // 360 from the middle, plus half a card (140 and 150).
    Engine::Node& grid = Child(canvas, "Levels", {0.5f, 0.5f},
                               {3 * CardWidth + 2 * Gap, 3 * CardHeight + 2 * Gap}, {0, 20});
    // One star and one lock texture are made here and shared by the cards.
    const auto star = Ui::StarTexture(128);
    const auto lock = MakeLockTexture();

    Map::Parts parts;
    parts.levelsList = &levelsList;
    parts.pageButtonNormalColor = PageButtonNormal;
    parts.pageButtonNotActiveColor = PageButtonOff;
    // The order of mapLevels is the order of the grid, left to right and top to bottom. Card lays
    // out three rows inside the grid's size; an index of 9 or more would fall below it.
    for (int k = 0; k < Map::LevelsPerPage; ++k)
        parts.mapLevels.push_back(&Card(grid, k, star, lock));

    Engine::Node& pager = canvas.CreateChild("Pager");
    pager.AddComponent<Engine::RectTransform>().StretchToParent();
    parts.buttonPreviousPage =
        &PageButton(pager, "Previous Page", "\u25C0", -330, parts.buttonPreviousPageImage);
    parts.buttonNextPage =
        &PageButton(pager, "Next Page", "\u25B6", 330, parts.buttonNextPageImage);
    Engine::Node& pageLabel = Child(pager, "Page", {0.5f, 0.0f}, {360, 120}, {0, 230});
    parts.pageLabel = &Label(pageLabel, "", 60, TitleColor);

    // Before the settings component in hierarchy order: the back key that
    // closes the panel finds the map still waiting, so it does not also quit.
    Engine::Node& controller = scene.CreateRoot("Map");

    // The gear opens the same settings panel as in play.
    SettingsPanelParts settingsPanel;
    // Without a store there is neither gear nor panel, and parts.settings keeps its default.
    if (preferences) {
        // The gear starts with an empty action because the panel it opens is built only
        // afterwards; the real listener is added below.
        Engine::Button& gear = Ui::TextButton(
            canvas, "Settings button", "\u2699",
            Ui::Box{
                {1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {TouchTarget, TouchTarget}, {-30, -30}},
            Ui::ButtonFace, Ui::Ink, [] {}, 76.0f);
        settingsPanel = BuildSettingsPanel(scene, *preferences);
        parts.settings = settingsPanel.settings;
        // Copied into a local so that the listener captures the pointer by value; settingsPanel
        // itself ends with this function.
        Settings* settings = settingsPanel.settings;
        gear.AddListener([settings] { settings->ShowPanel(); });
    }

    // parts must be complete by now, apart from the optional settings. It is passed without a
    // move, so the loops and listeners below can still read it.
    Map& map = controller.AddComponent<Map>(parts);
    controller.AddComponent<MapPageSlide>(map, *grid.GetComponent<Engine::RectTransform>());

    // Each listener passes the card's 1-based place on the page, so the first card calls
    // LoadLevel(1) whichever page is showing. The lambdas hold a reference to the Map component,
    // so the buttons must not be pressed after it is gone.
    for (int k = 0; k < Map::LevelsPerPage; ++k)
        parts.mapLevels[static_cast<std::size_t>(k)]->GetParts().button->AddListener(
            [&map, k] { map.LoadLevel(k + 1); });
    parts.buttonNextPage->AddListener([&map] { map.NextPage(); });
    parts.buttonPreviousPage->AddListener([&map] { map.PreviousPage(); });
}

} // namespace Vantor::Quiltor
