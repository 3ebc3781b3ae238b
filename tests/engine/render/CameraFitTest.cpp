/*
 * Fits an orthographic camera to a world rectangle so that it lands inside a UI rectangle, then
 * checks point conversion in both directions. The UI layout gives the target in screen pixels,
 * from which the orthographic size is computed first and the camera's position second. That order
 * matters, because the shift is measured with the size already set.
 */
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include "support/Near.h"

#include <gtest/gtest.h>

using namespace Engine;

// A 3 x 2 board (cell centres x 0..2, y 0..1) fitted into the board view
// rectangle (0, 600)..(1080, 1800) of a 1080 x 1920 screen, the way the board
// view fits its camera; then world and screen points convert both ways.
TEST(CameraFit, BoardRectangleRoundTrips) {
    Scene scene("fit");
    Node& cameraNode = scene.CreateRoot("Main Camera");
    auto& camera = cameraNode.AddComponent<Camera>();
    camera.SetScreenSize(1080, 1920);
    cameraNode.SetPosition({0, 0, -10});

    Node& canvasNode = scene.CreateRoot("Canvas");
    canvasNode.AddComponent<Canvas>().SetScreenSize(1080, 1920);
    canvasNode.AddComponent<CanvasScaler>();
    canvasNode.AddComponent<RectTransform>();
    auto& view = canvasNode.CreateChild("Board view").AddComponent<RectTransform>();
    // The anchors stretch the view along the bottom edge, so a width delta of 0 means the full
    // 1080 pixels. With the pivot on its bottom edge, the view runs from y 600 up to 600 + 1200.
    view.SetAnchors({0, 0}, {1, 0});
    view.SetPivot({0.5f, 0});
    view.SetSizeDelta({0, 1200});
    view.SetAnchoredPosition({0, 600});

    const auto c = view.GetWorldCorners();
    ExpectNearXY(c[0], {0, 600}, 1e-3f);
    ExpectNearXY(c[1], {0, 1800}, 1e-3f);
    ExpectNearXY(c[2], {1080, 1800}, 1e-3f);
    ExpectNearXY(c[3], {1080, 600}, 1e-3f);

    const float w = c[2].x - c[1].x;
    const float h = c[1].y - c[0].y;
    // Cells are one unit wide around whole-number centres, hence the extra half unit on each side.
    const float left = -0.5f, right = 2.5f, bottom = -0.5f, top = 1.5f;
    const int W = camera.PixelWidth();
    const int H = camera.PixelHeight();
    const float byWidth = static_cast<float>(W / 2) * (right - left) / w *
                          (static_cast<float>(H) / static_cast<float>(W));
    const float byHeight = static_cast<float>(H / 2) * (top - bottom) / h;
    // The larger size shows more of the world, so the board fits both ways. Here byWidth is 540 *
    // 3 / 1080 * 1920 / 1080 = 2.667 and byHeight is 960 * 2 / 1200 = 1.6; taking 1.6 would make
    // the board 1800 pixels wide.
    camera.SetOrthographicSize(std::max(byWidth, byHeight));
    EXPECT_NEAR(camera.OrthographicSize(), 2.6666667f, 1e-5f);

    const Vector3 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f, 0};
    const Vector3 d = camera.ScreenToWorldPoint(centre);
    // The view's centre (540, 1200) is 240 pixels above the screen's, so d is (0, 0.667). Moving
    // by (1, 0.5) - d brings the board's centre there and leaves z alone.
    cameraNode.SetPosition(cameraNode.Position() +
                           Vector3{(left + right) * 0.5f - d.x, (bottom + top) * 0.5f - d.y, 0});
    ExpectNearXY(cameraNode.Position(), {1.0f, -0.16666667f}, 1e-5f);
    EXPECT_FLOAT_EQ(cameraNode.Position().z, -10.0f);

    // One unit is 360 pixels; the board spans the full width and 720 pixels of height.
    struct Row {
        Vector2 world;
        Vector2 screen;
    };
    const Row rows[] = {
        {{1.0f, 0.5f}, {540, 1200}},
        {{-0.5f, -0.5f}, {0, 840}},
        {{2.5f, 1.5f}, {1080, 1560}},
        {{0, 0}, {180, 1020}},
    };
    for (const auto& row : rows) {
        const Vector3 screen = camera.WorldToScreenPoint({row.world.x, row.world.y, 0});
        ExpectNearXY(screen, row.screen, 1e-2f);
        EXPECT_FLOAT_EQ(screen.z, 10.0f) << "z is the distance in front of the camera";
        ExpectNearXY(camera.ScreenToWorldPoint(screen), row.world, 1e-5f);
    }
}
