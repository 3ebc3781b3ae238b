/*
 * Draws small canvases on a headless host and reads single pixels back to check draw order,
 * visibility, textures, rounded corners and text placement. RootCanvas and Box build trees laid
 * out in screen pixels inside the callback given to HeadlessScene, and pixels can be read as soon
 * as that object exists. Edits made afterwards need a Step, which draws a new frame, before the
 * next read. Pixel rows count upward from the bottom, and black means that nothing was drawn
 * there.
 */
#include "engine/render/HeadlessScene.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawing.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace Engine;
using QuiltorTest::ColorNear;
using QuiltorTest::HeadlessScene;

namespace {

const Color Red{1, 0, 0}, Green{0, 1, 0}, Blue{0, 0, 1}, Yellow{1, 1, 0};

Canvas& RootCanvas(Scene& scene, const char* name, int sortOrder) {
    Node& node = scene.CreateRoot(name);
    auto& canvas = node.AddComponent<Canvas>();
    canvas.SetSortOrder(sortOrder);
    // On a 100 x 100 screen this gives one unit per pixel; tests with another screen size set the
    // reference again.
    node.AddComponent<CanvasScaler>().SetReferenceResolution({100, 100});
    node.AddComponent<RectTransform>();
    return canvas;
}

// An image over pixels [x, x + w) x [y, y + h) of the 100 x 100 screen.
Image& Box(Node& parent, float x, float y, float w, float h, Color color) {
    Node& node = parent.CreateChild("box");
    auto& rt = node.AddComponent<RectTransform>();
    // Zero anchors and pivot make the position the box's lower-left corner, measured from that of
    // its parent.
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({w, h});
    rt.SetAnchoredPosition({x, y});
    return node.AddComponent<Image>(color);
}

} // namespace

TEST(UiDrawing, SortOrderVisibilityAndTextures) {
    // The callback has filled these in by the time the HeadlessScene is constructed; they point
    // into its scene and are good only as long as it lives.
    Image* hidden = nullptr;
    Canvas* nested = nullptr;
    Canvas* top = nullptr;
    HeadlessScene s(100, 100, [&](Scene& scene) {
        // Declared first but sorted above the other canvas.
        top = &RootCanvas(scene, "Top", 5);
        // Blue covers 0 to 20 and the red box on the other canvas 0 to 40, so both compete at (10,
        // 10) while only red reaches (30, 30).
        Box(top->GetNode(), 0, 0, 20, 20, Blue);
        Canvas& back = RootCanvas(scene, "Back", 0);
        Box(back.GetNode(), 0, 0, 40, 40, Red);
        hidden = &Box(back.GetNode(), 45, 5, 10, 10, Green);
        hidden->GetNode().SetActive(false);
        Node& panel = back.GetNode().CreateChild("Panel");
        // The panel fills its canvas, so boxes placed inside it still use screen coordinates.
        panel.AddComponent<RectTransform>().StretchToParent();
        nested = &panel.AddComponent<Canvas>();
        // The nodes below stay active; the disabled canvas alone keeps its box from being drawn.
        nested->SetEnabled(false);
        Box(panel, 60, 0, 30, 30, Yellow);
        // A 4 x 4 texture of four colour quadrants scaled into a 40 x 40 rect.
        auto texture = std::make_shared<Texture2D>(4, 4, TextureFormat::RGB24);
        // Row 0 is the bottom one, so red and green form the lower half. Each texel becomes 10 x
        // 10 pixels in the box at (50, 50): pixel (60, 60) falls in texel (1, 1), red, and (80,
        // 80) in texel (3, 3), white.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                texture->SetPixel(x, y,
                                  y < 2 ? (x < 2 ? Red : Green) : (x < 2 ? Blue : Color::White()));
        texture->Apply();
        Box(back.GetNode(), 50, 50, 40, 40, Color::White()).SetTexture(texture);
        // The box reaches from y 60 to 100, so its top row is 99. A radius of 12 cuts away (0, 99)
        // but leaves (20, 99), halfway between the two rounded ends.
        Box(back.GetNode(), 0, 60, 40, 40, Green).SetCornerRadius(12);
    });
    auto& host = *s.host;
    EXPECT_TRUE(ColorNear(host.PixelAt(10, 10), Blue)) << "higher sort order on top";
    EXPECT_TRUE(ColorNear(host.PixelAt(30, 30), Red));
    EXPECT_TRUE(ColorNear(host.PixelAt(75, 15), Color::Black())) << "disabled nested canvas";
    EXPECT_TRUE(ColorNear(host.PixelAt(50, 10), Color::Black())) << "hidden image";
    EXPECT_TRUE(ColorNear(host.PixelAt(60, 60), Red)) << "texture lower-left texel";
    EXPECT_TRUE(ColorNear(host.PixelAt(80, 60), Green)) << "texture lower-right texel";
    EXPECT_TRUE(ColorNear(host.PixelAt(60, 80), Blue)) << "texture upper-left texel";
    EXPECT_TRUE(ColorNear(host.PixelAt(80, 80), Color::White())) << "texture upper-right texel";
    EXPECT_TRUE(ColorNear(host.PixelAt(20, 80), Green)) << "rounded panel inside";
    EXPECT_TRUE(ColorNear(host.PixelAt(0, 99), Color::Black())) << "rounded corner cut";
    EXPECT_TRUE(ColorNear(host.PixelAt(20, 99), Green)) << "straight edge between corners";

    // Showing the nested canvas and hiding the top one.
    nested->SetEnabled(true);
    // With the blue box gone, (10, 10) shows the red one that lay beneath it.
    top->SetEnabled(false);
    hidden->GetNode().SetActive(true);
    host.Step();
    EXPECT_TRUE(ColorNear(host.PixelAt(75, 15), Yellow));
    EXPECT_TRUE(ColorNear(host.PixelAt(10, 10), Red));
    EXPECT_TRUE(ColorNear(host.PixelAt(50, 10), Green)) << "shown image";
}

TEST(UiDrawing, TextSitsInItsRectByAlignment) {
    struct Case {
        TextAnchor anchor;
        int column; // 0 left, 1 centre, 2 right
        int row;    // 0 upper, 1 middle, 2 lower
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},   {TextAnchor::MiddleCenter, 1, 1},
        {TextAnchor::LowerRight, 2, 2},  {TextAnchor::UpperCenter, 1, 0},
        {TextAnchor::MiddleRight, 2, 1}, {TextAnchor::LowerLeft, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        // Each case gets a scene of its own, so only one label is ever lit.
        HeadlessScene s(200, 100, [&](Scene& scene) {
            Node& canvas = RootCanvas(scene, "Canvas", 0).GetNode();
            canvas.GetComponent<CanvasScaler>()->SetReferenceResolution({200, 100});
            Node& node = canvas.CreateChild("label");
            node.AddComponent<RectTransform>().StretchToParent();
            auto& text = node.AddComponent<Text>("HH", 40.0f);
            text.SetColor(Color::White());
            text.SetAlignment(c.anchor);
        });
        // The box around the lit pixels.
        int left = 200, right = -1, bottom = 100, top = -1;
        // The box starts inside out, so the first lit pixel sets all four sides. If nothing is
        // lit, right stays -1 and left 200, which the assertion below catches.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                if (s.host->PixelAt(x, y).r > 0.5f) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    bottom = std::min(bottom, y);
                    top = std::max(top, y);
                }
        ASSERT_GE(right, left) << "nothing drawn";
        const int spaceLeft = left;
        // 199 is the last column, so text touching the right edge leaves 0, just as a lit column 0
        // does on the left.
        const int spaceRight = 199 - right;
        const int spaceBelow = bottom;
        const int spaceAbove = 99 - top;
        // Glyphs keep a little bearing and line spacing around them.
        if (c.column == 0) {
            EXPECT_LE(spaceLeft, 6);
        } else if (c.column == 2) {
            EXPECT_LE(spaceRight, 6);
        } else {
            EXPECT_LE(std::abs(spaceLeft - spaceRight), 3);
        }
        if (c.row == 0) {
            EXPECT_LE(spaceAbove, 14);
        } else if (c.row == 2) {
            EXPECT_LE(spaceBelow, 14);
        } else {
            EXPECT_LE(std::abs(spaceAbove - spaceBelow), 8);
        }
        // Keeps the checks above meaningful: if the glyphs filled the width, left, centred and
        // right alignment would all pass.
        EXPECT_GT(spaceLeft + spaceRight, 100) << "the text is far narrower than its rect";
    }
}

// A text wider than its 120-pixel rect: drawn past it, shrunk into it, or
// broken at its spaces onto more lines at the same size.
TEST(UiDrawing, TextFitsItsRectByShrinkingOrWrapping) {
    // Holds the lit area with inclusive sides, starting inside out so that the first lit pixel
    // sets all of them.
    struct Lit {
        int left = 300, right = -1, bottom = 300, top = -1;
    };
    // Draws the label in a scene that ends with the call, so the results leave as plain values:
    // the lit box is returned and the engine's own rect goes into placed.
    const auto draw = [](TextFit fit, Rect& placed) {
        Text* label = nullptr;
        HeadlessScene s(300, 300, [&](Scene& scene) {
            Node& canvas = RootCanvas(scene, "Canvas", 0).GetNode();
            // Without this, the 100 x 100 reference from RootCanvas would scale the 300-pixel
            // screen by 3 and make the 120-unit rect 360 pixels wide.
            canvas.GetComponent<CanvasScaler>()->SetReferenceResolution({300, 300});
            Node& node = canvas.CreateChild("label");
            auto& rt = node.AddComponent<RectTransform>();
            // Anchors and pivot keep their defaults, which centre the rect: 150 - 60 = 90 to 150 +
            // 60 = 210.
            rt.SetSizeDelta({120, 120});
            label = &node.AddComponent<Text>("wide wide wide", 30.0f);
            label->SetColor(Color::White());
            label->SetFit(fit);
        });
        // Must be asked while the scene and its host are alive, since it needs both the label and
        // the device.
        placed = TextScreenRect(s.host->Device(), *label,
                                *label->GetNode().GetComponent<RectTransform>());
        Lit lit;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x)
                if (s.host->PixelAt(x, y).r > 0.5f) {
                    lit.left = std::min(lit.left, x);
                    lit.right = std::max(lit.right, x);
                    lit.bottom = std::min(lit.bottom, y);
                    lit.top = std::max(lit.top, y);
                }
        return lit;
    };
    Rect overflowRect, shrinkRect, wrapRect;
    const Lit overflow = draw(TextFit::Overflow, overflowRect);
    const Lit shrink = draw(TextFit::Shrink, shrinkRect);
    const Lit wrap = draw(TextFit::Wrap, wrapRect);
    // The rect spans pixels [90, 210).
    EXPECT_LT(overflow.left, 90);
    EXPECT_GT(overflow.right, 210);
    for (const Lit& fitted : {shrink, wrap}) {
        EXPECT_GE(fitted.left, 90);
        EXPECT_LT(fitted.right, 210);
    }
    // Shrunk: one line, lower than the first; wrapped: taller than one line.
    const int line = overflow.top - overflow.bottom;
    // The reference height is taken from the lit pixels of the overflowing label, so these
    // comparisons rest on what was drawn and not on the font size of 30.
    EXPECT_LT(shrink.top - shrink.bottom, line);
    EXPECT_GT(wrap.top - wrap.bottom, line * 2);
    // What is drawn lies in the rect the engine says it takes.
    for (const auto& [lit, rect] : {std::pair{overflow, overflowRect},
                                    std::pair{shrink, shrinkRect}, std::pair{wrap, wrapRect}}) {
        EXPECT_GE(static_cast<float>(lit.left), rect.x);
        // Strictly less, because right names the last lit pixel while the rect's edge is
        // exclusive: a rect from 90 with width 120 allows 209 at most.
        EXPECT_LT(static_cast<float>(lit.right), rect.x + rect.width);
        EXPECT_GE(static_cast<float>(lit.bottom), rect.y);
        EXPECT_LT(static_cast<float>(lit.top), rect.y + rect.height);
    }
}

// Root canvases of one sort order are drawn in hierarchy order, whatever order they
// were made in, and only the drawing scene's active, enabled ones.
TEST(UiDrawing, EqualSortOrdersFollowTheHierarchy) {
    Canvas* first = nullptr;
    Canvas* second = nullptr;
    Canvas* nestedRoot = nullptr;
    HeadlessScene s(100, 100, [&](Scene& scene) {
        first = &RootCanvas(scene, "First", 1);
        // All three canvases paint this same square with equal sort orders, so (20, 20) shows
        // whichever was drawn last.
        Box(first->GetNode(), 0, 0, 40, 40, Red);
        second = &RootCanvas(scene, "Second", 1);
        Box(second->GetNode(), 0, 0, 40, 40, Green);
        // A root canvas under a plain node, made last but placed first.
        Node& holder = scene.CreateRoot("Holder");
        Node& inner = holder.CreateChild("Inner");
        nestedRoot = &inner.AddComponent<Canvas>();
        nestedRoot->SetSortOrder(1);
        inner.AddComponent<CanvasScaler>().SetReferenceResolution({100, 100});
        inner.AddComponent<RectTransform>();
        Box(inner, 0, 0, 40, 40, Blue);
        // The roots now stand as Holder, First, Second, although Holder was created last.
        holder.SetSiblingIndex(0);
    });
    auto& host = *s.host;
    EXPECT_TRUE(ColorNear(host.PixelAt(20, 20), Green)) << "the later in the hierarchy on top";
    // The order becomes Second, Holder, First, which leaves red on top. The steps after this take
    // away the topmost canvas one at a time, uncovering blue and then green.
    second->GetNode().SetSiblingIndex(0);
    host.Step();
    EXPECT_TRUE(ColorNear(host.PixelAt(20, 20), Red)) << "after moving the green one first";
    first->GetNode().SetActive(false);
    host.Step();
    EXPECT_TRUE(ColorNear(host.PixelAt(20, 20), Blue)) << "the nested root canvas, now last";
    nestedRoot->SetEnabled(false);
    host.Step();
    EXPECT_TRUE(ColorNear(host.PixelAt(20, 20), Green));
    // A canvas of another scene, not loaded, draws nothing here.
    Scene elsewhere("Elsewhere");
    // Sort order 9 would put yellow above everything if canvases were gathered from every existing
    // scene.
    Canvas& stray = RootCanvas(elsewhere, "Stray", 9);
    Box(stray.GetNode(), 0, 0, 40, 40, Yellow);
    host.Step();
    EXPECT_TRUE(ColorNear(host.PixelAt(20, 20), Green));
}

// The walk keeps what it read off the canvas's nodes: every change of the tree
// after a drawn frame must show in the next one.
TEST(UiDrawing, ChangesToTheTreeAfterAFrameShowInTheNext) {
    Canvas* canvas = nullptr;
    Image* under = nullptr;
    Image* gone = nullptr;
    Node* plain = nullptr;
    HeadlessScene s(100, 100, [&](Scene& scene) {
        canvas = &RootCanvas(scene, "Canvas", 0);
        under = &Box(canvas->GetNode(), 0, 0, 30, 30, Red);
        // Overlaps the red box from 10 to 30 and is the later sibling, so (20, 20) starts out
        // green.
        Box(canvas->GetNode(), 10, 10, 30, 30, Green);
        gone = &Box(canvas->GetNode(), 60, 60, 20, 20, Blue);
        // This node has a rect but nothing to draw, so (70, 10) stays black until it receives an
        // Image.
        plain = &canvas->GetNode().CreateChild("plain");
        auto& rt = plain->AddComponent<RectTransform>();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta({20, 20});
        rt.SetAnchoredPosition({60, 0});
    });
    auto& host = *s.host;
    // These must hold before going on: the changes below only prove something if a frame with the
    // old tree was drawn first.
    ASSERT_TRUE(ColorNear(host.PixelAt(20, 20), Green));
    ASSERT_TRUE(ColorNear(host.PixelAt(70, 70), Blue));
    ASSERT_TRUE(ColorNear(host.PixelAt(70, 10), Color::Black()));

    // Four kinds of change go into a single Step: reordering, destroying, adding a component and
    // adding a node. Each is checked at a pixel the others leave alone.
    under->GetNode().SetAsLastSibling();
    gone->GetNode().Destroy();
    plain->AddComponent<Image>(Yellow);
    Box(canvas->GetNode(), 0, 60, 20, 20, Green);
    host.Step();
    EXPECT_TRUE(ColorNear(host.PixelAt(20, 20), Red)) << "moved last, drawn last";
    EXPECT_TRUE(ColorNear(host.PixelAt(70, 70), Color::Black())) << "destroyed";
    EXPECT_TRUE(ColorNear(host.PixelAt(70, 10), Yellow)) << "image added to a node";
    EXPECT_TRUE(ColorNear(host.PixelAt(10, 70), Green)) << "node added";

    // A nested canvas made after the first walk hides its subtree while disabled.
    Node& panel = canvas->GetNode().CreateChild("Panel");
    panel.AddComponent<RectTransform>().StretchToParent();
    Box(panel, 40, 40, 10, 10, Blue);
    // The canvas is added above a box that is already there, so that box must come under the new
    // canvas's control without being touched itself.
    auto& nested = panel.AddComponent<Canvas>();
    nested.SetEnabled(false);
    host.Step();
    EXPECT_TRUE(ColorNear(host.PixelAt(45, 45), Color::Black()));
    nested.SetEnabled(true);
    host.Step();
    EXPECT_TRUE(ColorNear(host.PixelAt(45, 45), Blue));

    // Moved in from a canvas of its own, deep under the first one.
    Canvas& other = RootCanvas(s.Scene(), "Other", -1);
    Image& moved = Box(other.GetNode(), 80, 40, 10, 10, Red);
    // Draws once with the image under its first canvas, so that the move happens after a frame has
    // already read it there.
    host.Step();
    // With this canvas off, red at (85, 45) can only come from drawing the image through its new
    // parent.
    other.SetEnabled(false);
    // The panel fills the screen as the old canvas did, so the box keeps its pixels, x 80 to 90
    // and y 40 to 50.
    moved.GetNode().SetParent(&panel, false);
    host.Step();
    EXPECT_TRUE(ColorNear(host.PixelAt(85, 45), Red));
}
