/*
 * Checks how anchors, pivots, size deltas and positions become corners in screen pixels, and how
 * canvases choose their scale. ScaledCanvas supplies a root canvas, Add places a rect under a
 * given node, and ExpectCorners compares the outcome. Several tests change the screen size, a
 * parent or the components after a first read, so a layout value wrongly kept from that read would
 * show up as a wrong corner or size.
 */
#include "engine/ui/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// A 540 x 960 screen under the 1080 x 1920 reference: half a pixel per unit.
struct ScaledCanvas : ::testing::Test {
    // The order of these members matters: each initializer uses the one declared above it.
    Scene scene{"ui"};
    Node& canvasNode = scene.CreateRoot("Canvas");
    Canvas& canvas = canvasNode.AddComponent<Canvas>();
    ScaledCanvas() {
        canvas.SetScreenSize(540, 960);
        // No reference resolution is set, so the scaler's default applies: 540 / 1080 and 960 /
        // 1920 both give 0.5.
        canvasNode.AddComponent<CanvasScaler>();
        canvasNode.AddComponent<RectTransform>();
    }
    RectTransform& Add(Node& parent, Vector2 aMin, Vector2 aMax, Vector2 pivot, Vector2 size,
                       Vector2 at) {
        auto& rt = parent.CreateChild("rect").AddComponent<RectTransform>();
        rt.SetAnchors(aMin, aMax);
        rt.SetPivot(pivot);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(at);
        return rt;
    }
};

void ExpectCorners(const RectTransform& rt, Vector2 bottomLeft, Vector2 topRight) {
    const auto c = rt.GetWorldCorners();
    // Corners run clockwise from the bottom left: bottom left, top left, top right, bottom right.
    const Vector2 expected[4] = {
        bottomLeft, {bottomLeft.x, topRight.y}, topRight, {topRight.x, bottomLeft.y}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(c[i].x, expected[i].x, 1e-3f) << "corner " << i;
        EXPECT_NEAR(c[i].y, expected[i].y, 1e-3f) << "corner " << i;
    }
}

} // namespace

TEST_F(ScaledCanvas, WorldCornersAreScreenPixels) {
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
    struct Case {
        const char* name;
        Vector2 aMin, aMax, pivot, size, at;
        Vector2 bottomLeft, topRight;
        Vector2 rectSize;
    };
    // The size delta is added to the span between the anchors, and the position moves the pivot
    // from its point in that span. Stretched across with margins: the width is 1080 - 100 = 980
    // units centred on 540, so x runs from 50 to 1030 units, or 25 to 515 pixels; y runs from 600
    // to 900 units, or 300 to 450 pixels.
    const Case cases[] = {
        {"lower-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {200, 100},
         {100, 50},
         {50, 25},
         {150, 75},
         {200, 100}},
        {"centred",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {1080, 400},
         {0, 0},
         {0, 380},
         {540, 580},
         {1080, 400}},
        {"upper-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {100, 100},
         {-20, -20},
         {480, 900},
         {530, 950},
         {100, 100}},
        {"stretched across with margins",
         {0, 0},
         {1, 0},
         {.5f, 0},
         {-100, 300},
         {0, 600},
         {25, 300},
         {515, 450},
         {980, 300}},
        {"stretched over all",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {0, 0},
         {0, 0},
         {540, 960},
         {1080, 1920}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rects from earlier cases stay in the canvas as siblings; each is laid out against the
        // parent alone, so they do not disturb later ones.
        const auto& rt = Add(canvasNode, c.aMin, c.aMax, c.pivot, c.size, c.at);
        ExpectCorners(rt, c.bottomLeft, c.topRight);
        EXPECT_FLOAT_EQ(rt.rect().width, c.rectSize.x);
        EXPECT_FLOAT_EQ(rt.rect().height, c.rectSize.y);
        // The position reads back in canvas units as it was set, not in pixels.
        EXPECT_NEAR(rt.AnchoredPosition().x, c.at.x, 1e-3f);
        EXPECT_NEAR(rt.AnchoredPosition().y, c.at.y, 1e-3f);
    }
}

TEST_F(ScaledCanvas, LocalPositionIsRelativeToTheParentsPivot) {
    // A strip whose pivot is the middle of its bottom edge, and a slot placed
    // by local position: 375 units left of it and half the strip's height up.
    auto& strip = Add(canvasNode, {.5f, 0}, {.5f, 0}, {.5f, 0}, {1000, 200}, {0, 100});
    auto& slot = strip.GetNode().CreateChild("slot").AddComponent<RectTransform>();
    slot.SetSizeDelta({225, 200});
    slot.GetNode().SetLocalPosition({-375, 100, 0});

    // The strip's pivot is at (540, 100) units, or (270, 50) pixels. The slot's centre lies 187.5
    // pixels left and 50 up, at (82.5, 100), and half its size is 56.25 by 50 pixels, giving x
    // 26.25 to 138.75 and y 50 to 150.
    ExpectCorners(slot, {270 - 187.5f - 56.25f, 50}, {270 - 187.5f + 56.25f, 150});
    const Vector3 centre = slot.GetNode().Position();
    EXPECT_NEAR(centre.x, 82.5f, 1e-3f);
    EXPECT_NEAR(centre.y, 100.0f, 1e-3f);
    EXPECT_FLOAT_EQ(strip.rect().width, 1000.0f);
    // The left and bottom edges belong to the rect, the right and top ones do not, so a point on
    // the edge between two touching rects hits just one.
    EXPECT_TRUE(slot.ContainsScreenPoint({26.25f, 50}));
    EXPECT_FALSE(slot.ContainsScreenPoint({138.75f, 100})) << "right edge is outside";
    EXPECT_FALSE(slot.ContainsScreenPoint({82.5f, 150})) << "top edge is outside";
}

TEST_F(ScaledCanvas, AnchoredLayoutFollowsAScreenResize) {
    auto& corner = Add(canvasNode, {1, 1}, {1, 1}, {1, 1}, {100, 100}, {-20, -20});
    auto& child = corner.GetNode().CreateChild("child").AddComponent<RectTransform>();
    child.StretchToParent();
    ExpectCorners(child, {480, 900}, {530, 950});

    // A wide window: the whole reference area stays visible (factor 0.5 by
    // height), the canvas grows sideways, the corner rect stays in its corner.
    canvas.SetScreenSize(1080, 960);
    // The ratios are 1080 / 1080 = 1 and 960 / 1920 = 0.5, and the smaller wins. The canvas is
    // then 1080 / 0.5 = 2160 units wide, which puts the corner's right edge at (2160 - 20) * 0.5 =
    // 1070 pixels.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
    ExpectCorners(corner, {1020, 900}, {1070, 950});
    ExpectCorners(child, {1020, 900}, {1070, 950});
}

TEST(CanvasScaler, ScaleFactorByMatchMode) {
    // This scaler sits on no node: the factor comes from its own settings and the size passed in.
    CanvasScaler scaler;
    struct Case {
        CanvasScaler::ScreenMatchMode mode;
        int w, h;
        float factor;
    };
    using M = CanvasScaler::ScreenMatchMode;
    // Expand takes the smaller ratio: 1920 x 1080 gives 1.78 by width and 0.5625 by height, so
    // 0.5625. For 1080 x 2400 the ratios are 1 and 1.25, which the two match modes return in turn.
    // An empty screen yields 1 instead of 0.
    const Case cases[] = {
        {M::Expand, 540, 960, 0.5f},         {M::Expand, 1080, 2400, 1.0f},
        {M::Expand, 1920, 1080, 0.5625f},    {M::MatchWidth, 1080, 2400, 1.0f},
        {M::MatchHeight, 1080, 2400, 1.25f}, {M::Expand, 0, 0, 1.0f},
    };
    for (const auto& c : cases) {
        scaler.SetMatchMode(c.mode);
        EXPECT_FLOAT_EQ(scaler.ScaleFactorFor(c.w, c.h), c.factor) << c.w << " x " << c.h;
    }
}

TEST(CanvasLookup, NearestCanvasAtOrAboveANodeInactiveIncluded) {
    Scene scene("ui");
    Node& root = scene.CreateRoot("Canvas");
    auto& outer = root.AddComponent<Canvas>();
    Node& panel = root.CreateChild("Panel");
    auto& inner = panel.AddComponent<Canvas>();
    Node& button = panel.CreateChild("Button");
    panel.SetActive(false);
    // The button hangs below both canvases and gets the nearer one, even though the inactive panel
    // holds it.
    EXPECT_EQ(Canvas::Of(button), &inner);
    EXPECT_EQ(Canvas::Of(root), &outer);
    EXPECT_TRUE(outer.IsRootCanvas());
    EXPECT_FALSE(inner.IsRootCanvas());
}

// What a rectangle lays out against is kept between reads: moving nodes, adding
// components and copying must each be seen by the next read.
TEST_F(ScaledCanvas, LayoutFollowsMovesAddedComponentsAndCopies) {
    auto& left = Add(canvasNode, {0, 0}, {0, 0}, {0, 0}, {200, 200}, {0, 0});
    auto& right = Add(canvasNode, {1, 0}, {1, 0}, {1, 0}, {400, 400}, {0, 0});
    auto& fill = left.GetNode().CreateChild("fill").AddComponent<RectTransform>();
    fill.StretchToParent();
    ExpectCorners(fill, {0, 0}, {100, 100});

    // The stretch now fills a parent 400 units wide, or 200 pixels, against the right edge at 540,
    // hence x 340 to 540.
    fill.GetNode().SetParent(&right.GetNode(), false);
    ExpectCorners(fill, {340, 0}, {540, 200});

    // A bare node in between counts as a zero-size parent until it gets a rectangle.
    Node& bare = right.GetNode().CreateChild("bare");
    fill.GetNode().SetParent(&bare, false);
    EXPECT_FLOAT_EQ(fill.rect().width, 0.0f);
    // The rectangle is added to the parent, not to fill itself, yet fill's next read must see it.
    auto& framed = bare.AddComponent<RectTransform>();
    framed.SetSizeDelta({100, 60});
    EXPECT_FLOAT_EQ(fill.rect().width, 100.0f);
    EXPECT_FLOAT_EQ(fill.rect().height, 60.0f);

    // The source is 100 x 60 units at this moment; its copy must measure the 200-unit parent it
    // lands in.
    Node& copy = Instantiate(fill.GetNode(), &left.GetNode());
    ExpectCorners(*copy.GetComponent<RectTransform>(), {0, 0}, {100, 100});

    // A nested canvas moved out becomes a root with a scaler of its own.
    Node& panel = canvasNode.CreateChild("Panel");
    auto& inner = panel.AddComponent<Canvas>();
    inner.SetScreenSize(540, 960);
    panel.AddComponent<CanvasScaler>().SetReferenceResolution({270, 480});
    EXPECT_FALSE(inner.IsRootCanvas());
    // While nested, its own scaler has no say and the outer 0.5 applies. As a root it uses its own
    // reference: 540 / 270 and 960 / 480 both give 2.
    EXPECT_FLOAT_EQ(inner.ScaleFactor(), 0.5f);
    panel.SetParent(nullptr);
    EXPECT_TRUE(inner.IsRootCanvas());
    EXPECT_FLOAT_EQ(inner.ScaleFactor(), 2.0f);
}
