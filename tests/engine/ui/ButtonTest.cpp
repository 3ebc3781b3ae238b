/*
 * Feeds scripted pointer input to a headless scene and counts which buttons report clicks. Buttons
 * builds the layout, and each button's listener adds to the count kept under its name. The host
 * runs a parsed script of presses, moves, waits and releases, after which the tests compare the
 * counts and, in one case, the pressed state and tint.
 */
#include "engine/render/HeadlessScene.h"

#include "engine/host/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace Engine;
using QuiltorTest::HeadlessScene;

namespace {

// 200 x 200 pixels, one canvas unit per pixel, rects placed by their lower-left corner.
struct Buttons {
    std::map<std::string, int> clicks;
    std::map<std::string, Button*> buttons;

    RectTransform& Rect(Node& parent, const std::string& name, Vector2 at, Vector2 size) {
        Node& node = parent.CreateChild(name);
        auto& rt = node.AddComponent<RectTransform>();
        // With anchors and pivot at zero the size delta is the whole size: A at {60, 80} with {80,
        // 40} covers x 60 to 140 and y 80 to 120.
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(at);
        return rt;
    }
    void AddButton(Node& parent, const std::string& name, Vector2 at, Vector2 size) {
        Node& node = Rect(parent, name, at, size).GetNode();
        node.AddComponent<Image>();
        auto& button = node.AddComponent<Button>();
        // The listener keeps this object's address, so a Buttons must outlive the scene; the tests
        // declare it first, so it is destroyed last.
        button.AddListener([this, name] { ++clicks[name]; });
        buttons[name] = &button;
    }
    void Build(Scene& scene) {
        Node& canvasNode = scene.CreateRoot("Canvas");
        canvasNode.AddComponent<Canvas>();
        canvasNode.AddComponent<CanvasScaler>().SetReferenceResolution({200, 200});
        canvasNode.AddComponent<RectTransform>();
        AddButton(canvasNode, "A", {60, 80}, {80, 40});
        // B covers x 20 to 80 and the shield x 50 to 100, so (30, 170) hits B while (60, 170)
        // lands on the shield, which has no Button.
        AddButton(canvasNode, "B", {20, 150}, {60, 40});
        // A panel drawn after B covers its right part.
        Rect(canvasNode, "shield", {50, 140}, {50, 60}).GetNode().AddComponent<Image>();
        AddButton(canvasNode, "off", {150, 20}, {40, 40});
        buttons["off"]->SetInteractable(false);
        AddButton(canvasNode, "hidden", {20, 20}, {40, 40});
        buttons["hidden"]->GetNode().SetActive(false);
    }
};

} // namespace

TEST(Button, ClicksNeedPressAndReleaseOnTheTopmostInteractableButton) {
    struct Case {
        const char* script;
        int a, b; // clicks expected on A and B; the others never click
    };
    // Press and release must both fall on the button: moving from (100, 100) to (130, 110) stays
    // inside A and clicks, while a press at (10, 10) released on A does not.
    const Case cases[] = {
        {"down 100 100\nup\n", 1, 0},
        {"down 100 100\nframes 3\nmove 130 110 2\nup\n", 1, 0},
        {"down 100 100\nmove 190 190 3\nup\n", 0, 0}, // released outside
        {"down 10 10\nmove 100 100 2\nup\n", 0, 0},   // pressed outside
        {"down 30 170\nup\n", 0, 1},
        {"down 60 170\nup\n", 0, 0}, // on the panel over B
        {"down 170 40\nup\n", 0, 0}, // not interactable
        {"down 40 40\nup\n", 0, 0},  // hidden
        {"down 100 100\nup\ndown 30 170\nup\ndown 100 100\nup\n", 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Buttons b;
        HeadlessScene s(200, 200, [&](Scene& scene) { b.Build(scene); });
        s.host->Run(InputScript::Parse(c.script));
        // Reading a name that was never clicked inserts it with zero.
        EXPECT_EQ(b.clicks["A"], c.a);
        EXPECT_EQ(b.clicks["B"], c.b);
        EXPECT_EQ(b.clicks["off"] + b.clicks["hidden"], 0);
    }
}

TEST(Button, PressedTintAndSwitchingOffDuringAPress) {
    Buttons b;
    HeadlessScene s(200, 200, [&](Scene& scene) { b.Build(scene); });
    Button& a = *b.buttons["A"];
    const Image& image = *a.GetNode().GetComponent<Image>();

    // The script ends without a release, so the press carries over into the next Run, whose script
    // holds only the up.
    s.host->Run(InputScript::Parse("down 100 100\nframes 1\n"));
    EXPECT_TRUE(a.IsPressed());
    EXPECT_EQ(image.Tint(), a.PressedTint());
    // Switching off in the middle of a press restores the tint at once, without a frame, and the
    // later release counts no click.
    a.SetInteractable(false);
    EXPECT_EQ(image.Tint(), Color::White());
    s.host->Run(InputScript::Parse("up\n"));
    EXPECT_EQ(b.clicks["A"], 0);

    // Switched on again, it clicks; a hidden one gets nothing until shown.
    a.SetInteractable(true);
    s.host->Run(InputScript::Parse("down 100 100\nup\n"));
    EXPECT_EQ(b.clicks["A"], 1);
    b.buttons["hidden"]->GetNode().SetActive(true);
    s.host->Run(InputScript::Parse("down 40 40\nup\n"));
    EXPECT_EQ(b.clicks["hidden"], 1);
}
