/*
 * Builds the settings panel as a tree under its own canvas: a dimmed backdrop, a card on it, and
 * on the card two toggles and a close button. The Settings component needs pointers to these nodes
 * when it is created, so the buttons come first with empty click handlers and get their real
 * listeners afterwards. The controls are then returned to the scene.
 */
#include "scenes/SettingsPanel.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "frontend/Settings.h"
#include "scenes/SceneRoots.h"
#include "scenes/UiKit.h"

namespace Vantor::Quiltor {

using Ui::Box;

namespace {

// Anchors on opposite corners of the parent with no size added, so the box fills its parent.
const Box Stretch{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {}};
constexpr Engine::Color ToggleFace{0.92f, 0.93f, 0.95f, 1.0f};
// Dark enough to read on the light button face (at least 4.5 : 1).
constexpr Engine::Color OnInk{0.1f, 0.45f, 0.28f, 1.0f};
constexpr Engine::Color OffInk{0.6f, 0.3f, 0.3f, 1.0f};

// One button with two labels in the same box, one for each state. Both nodes are handed to
// Settings, which is told of the clicks.
struct Toggle {
    Engine::Button* button = nullptr;
    Engine::Node* on = nullptr;
    Engine::Node* off = nullptr;
};

// The node names come from name and the visible words from what, as in "Sound: on"; y is measured
// from the card's centre. The button's own label stays empty because the two state labels take its
// place.
Toggle MakeToggle(Engine::Node& card, const std::string& name, const std::string& what, float y) {
    Toggle toggle;
    toggle.button =
        &Ui::TextButton(card, name + " button", "",
                        Box{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {620.0f, 140.0f}, {0.0f, y}},
                        ToggleFace, Ui::Ink, [] {});
    Engine::Node& node = toggle.button->GetNode();
    toggle.on = &Ui::Label(node, name + " on", what + ": on", 56.0f, OnInk, Stretch).GetNode();
    toggle.off = &Ui::Label(node, name + " off", what + ": off", 56.0f, OffInk, Stretch).GetNode();
    return toggle;
}

} // namespace

SettingsPanelParts BuildSettingsPanel(Engine::Scene& scene, Engine::IPreferences& preferences) {
    Engine::Node& canvasNode = CreateScreenCanvas(scene, "Settings canvas", 20, nullptr);
    auto* canvas = canvasNode.GetComponent<Engine::Canvas>();
    Engine::Node& panel = Ui::Panel(canvasNode, "Settings panel", Stretch);
    Ui::Fill(panel, Ui::Dim);
    Engine::Node& card = Ui::Panel(
        panel, "Card", Box{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {800.0f, 800.0f}, {}});
    Ui::Fill(card, Ui::Paper, 64.0f);
    Ui::Label(card, "Title", "Settings", 72.0f, Ui::Ink,
              Box{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {700.0f, 110.0f}, {0.0f, -50.0f}});

    // At 140 units high the toggles span 20 to 160 and -150 to -10 around the centre, which leaves
    // 30 units between them.
    const Toggle sound = MakeToggle(card, "Sound", "Sound", 90.0f);
    const Toggle marks = MakeToggle(card, "Figure marks", "Figure marks", -80.0f);
    SettingsPanelParts parts;
    parts.soundButton = sound.button;
    parts.figureMarksButton = marks.button;
    parts.closeButton = &Ui::TextButton(
        card, "Close button", "Close",
        Box{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {360.0f, 130.0f}, {0.0f, 60.0f}}, Ui::Accent,
        Engine::Color::White(), [] {});

    // The first five members are filled by position, so their order must match the declaration of
    // Settings::Objects.
    Settings::Objects objects{&panel, sound.on, sound.off, sound.button, canvas};
    objects.toggleMarksOn = marks.on;
    objects.toggleMarksOff = marks.off;
    Settings* settings = &scene.CreateRoot("Settings").AddComponent<Settings>(preferences, objects);
    parts.settings = settings;
    // The listeners hold a plain pointer, so the component has to live as long as these buttons
    // can be clicked.
    sound.button->AddListener([settings] { settings->ChangeSoundStatus(); });
    marks.button->AddListener([settings] { settings->ChangeFigureMarks(); });
    parts.closeButton->AddListener([settings] { settings->HidePanel(); });
    // Hidden until asked for.
    canvas->SetEnabled(false);
    return parts;
}

} // namespace Vantor::Quiltor
