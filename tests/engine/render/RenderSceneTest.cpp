#include "engine/render/HeadlessScene.h"

#include "engine/assets/AssetPaths.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace Engine;
using QuiltorTest::ColorNear;
using QuiltorTest::HeadlessScene;

namespace {

const Color Background{0.1f, 0.1f, 0.3f};
const Color Red{1, 0, 0};
const Color Green{0, 1, 0};
const Color Blue{0, 0, 1};
const Color Yellow{1, 1, 0};
const Color Magenta{1, 0, 1};
const Color Grey{0.5f, 0.5f, 0.5f};
const Color Orange{1, 0.5f, 0};

Node& Sprite(Scene& scene, SpriteShape shape, Color color, Vector3 position, float scale = 1) {
    Node& node = scene.CreateRoot("sprite");
    node.AddComponent<SpriteRenderer>(shape, color);
    node.SetPosition(position);
    node.SetLocalScale({scale, scale, scale});
    return node;
}

RectTransform& UiNode(Node& parent, Vector2 anchor, Vector2 pivot, Vector2 size, Vector2 at) {
    Node& node = parent.CreateChild("ui");
    auto& rt = node.AddComponent<RectTransform>();
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(at);
    return rt;
}

// 200 x 200 pixels, 50 pixels per world unit, the world origin in the middle;
// a canvas of 400 x 400 units (half a pixel each).
void BuildShapes(Scene& scene) {
    Node& cameraNode = scene.CreateRoot("Main Camera");
    auto& camera = cameraNode.AddComponent<Camera>();
    camera.SetOrthographicSize(2.0f);
    camera.SetBackgroundColor(Background);
    cameraNode.SetPosition({0, 0, -10});

    Sprite(scene, SpriteShape::Square, Red, {-1, 1, 0});
    Sprite(scene, SpriteShape::Hexagon, Green, {1, 1, 0});
    Sprite(scene, SpriteShape::Triangle, Blue, {-1, -1, 0});
    // Three squares at (1, -1): the nearest (smallest z) must end on top, the
    // farthest below everything although it comes last in the hierarchy.
    Sprite(scene, SpriteShape::Square, Yellow, {1, -1, 0});
    Sprite(scene, SpriteShape::Square, Magenta, {1, -1, -1}, 0.5f);
    Sprite(scene, SpriteShape::Square, Grey, {1, -1, 1}, 1.2f);

    Node& canvasNode = scene.CreateRoot("Canvas");
    canvasNode.AddComponent<Canvas>();
    canvasNode.AddComponent<CanvasScaler>().SetReferenceResolution({400, 400});
    canvasNode.AddComponent<RectTransform>();
    // Over the red square's centre: the canvas is drawn over the world.
    UiNode(canvasNode, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {-100, 100})
        .GetNode()
        .AddComponent<Image>(Orange);
    auto& label = UiNode(canvasNode, {0.5f, 0}, {0.5f, 0}, {200, 60}, {0, 0});
    auto& text = label.GetNode().AddComponent<Text>("Hi 9", 40.0f);
    text.SetColor(Color::White());
}

} // namespace

TEST(RenderScene, ShapesZOrderCanvasAndText) {
    HeadlessScene s(200, 200, BuildShapes);
    auto& host = *s.host;

    struct Probe {
        int x, y;
        Color expected;
        const char* what;
    };
    const Probe probes[] = {
        {50, 160, Red, "square centre (above the image)"},
        {50, 150, Orange, "image drawn over the square"},
        {30, 130, Red, "square near its lower-left corner"},
        {150, 150, Green, "hexagon centre"},
        {150, 176, Green, "hexagon just below its top corner"},
        {172, 175, Background, "beside the hexagon's top corner"},
        {50, 50, Blue, "triangle centroid"},
        {50, 68, Blue, "triangle towards its apex"},
        {30, 70, Background, "beside the triangle's apex"},
        {150, 50, Magenta, "nearest square on top"},
        {170, 50, Yellow, "middle square over the farthest"},
        {150, 22, Grey, "farthest square shows only beyond the others"},
        {100, 100, Background, "background between the shapes"},
    };
    for (const auto& p : probes)
        EXPECT_TRUE(ColorNear(host.PixelAt(p.x, p.y), p.expected)) << p.what;

    // The label: white glyph pixels inside its box (x 50..150, y 0..30), none above it.
    int inside = 0;
    int above = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 50; x < 150; ++x) {
            const Color c = host.PixelAt(x, y);
            if (c.r > 0.9f && c.g > 0.9f && c.b > 0.9f)
                (y < 30 ? inside : above)++;
        }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(above, 0);
}

TEST(RenderScene, EdgesAreAntiAliased) {
    HeadlessScene s(200, 200, BuildShapes);
    // Along a row through the hexagon's slanted edge some pixels must lie between
    // background and green.
    int blended = 0;
    for (int x = 125; x < 150; ++x)
        for (int y = 172; y < 180; ++y) {
            const Color c = s.host->PixelAt(x, y);
            if (c.g > Background.g + 0.1f && c.g < 0.9f)
                ++blended;
        }
    EXPECT_GT(blended, 3);
}

namespace {

std::filesystem::path GoldenPath(const char* name) {
    return std::filesystem::path(QUILTOR_SOURCE_DIR) / "tests" / "golden" / name;
}

// Fraction of pixels whose channels differ by more than the tolerance.
double MismatchShare(const Texture2D& a, const Texture2D& b, float tolerance) {
    int bad = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            const Color p = a.GetPixel(x, y);
            const Color q = b.GetPixel(x, y);
            if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
                std::abs(p.b - q.b) > tolerance)
                ++bad;
        }
    return static_cast<double>(bad) / (a.Width() * a.Height());
}

} // namespace

// Regenerate with QUILTOR_UPDATE_GOLDEN=1.
TEST(RenderScene, MatchesGoldenImage) {
    HeadlessScene s(200, 200, BuildShapes);
    const auto golden = GoldenPath("render_scene.png");
    const auto actualPath =
        std::filesystem::path(QUILTOR_BINARY_DIR) / "test-output" / "render_scene.png";
    s.host->SaveScreenshot(actualPath);
    if (const char* update = std::getenv("QUILTOR_UPDATE_GOLDEN"); update && *update == '1')
        s.host->SaveScreenshot(golden);
    ASSERT_TRUE(std::filesystem::exists(golden)) << golden << " missing";
    const auto expected = Texture2D::LoadPng(golden);
    const auto actual = Texture2D::LoadPng(actualPath);
    ASSERT_EQ(actual->Width(), expected->Width());
    ASSERT_EQ(actual->Height(), expected->Height());
    // Fonts differ a little between machines; the shapes must not.
    EXPECT_LT(MismatchShare(*actual, *expected, 12.0f / 255.0f), 0.01)
        << "compare " << actualPath << " with " << golden;
}

TEST(RenderScene, CameraRendersIntoTextureThatReadsBack) {
    HeadlessScene s(200, 200, BuildShapes);
    Camera* camera = Camera::MainOf(s.Scene());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera, Camera::Main());

    // A 100 x 60 target shows the same orthographic size: 15 pixels per unit.
    RenderTexture target(100, 60, 24);
    camera->SetTargetTexture(&target);
    camera->SetBackgroundColor(Color::White());
    EXPECT_EQ(camera->PixelWidth(), 100);
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 15.0f);
    camera->Render();
    RenderTexture::SetActive(&target);
    Texture2D picture(100, 60, TextureFormat::RGB24);
    picture.ReadPixels(Rect(0, 0, 100, 60), 0, 0);
    picture.Apply();
    RenderTexture::SetActive(nullptr);
    camera->SetTargetTexture(nullptr);
    camera->SetBackgroundColor(Background);

    // The squares at (1, -1): yellow over x 57.5..72.5, y 7.5..22.5, magenta
    // over x 61..69, y 11..19; the top middle is the white background.
    EXPECT_TRUE(ColorNear(picture.GetPixel(50, 55), Color::White()));
    EXPECT_TRUE(ColorNear(picture.GetPixel(59, 9), Yellow));
    EXPECT_TRUE(ColorNear(picture.GetPixel(65, 15), Magenta));
    EXPECT_TRUE(ColorNear(picture.GetPixel(65, 25), Color::White()));
    // No canvas in the picture: the image at the screen centre is not there.
    EXPECT_TRUE(ColorNear(picture.GetPixel(50, 30), Color::White()));

    // A source rectangle reaching past the target copies only what exists.
    Texture2D part(10, 10, TextureFormat::RGB24);
    RenderTexture::SetActive(&target);
    part.ReadPixels(Rect(95, 55, 10, 10), 2, 3);
    RenderTexture::SetActive(nullptr);
    EXPECT_TRUE(ColorNear(part.GetPixel(2, 3), Color::White()));
    EXPECT_TRUE(ColorNear(part.GetPixel(9, 9), Color::Black()));

    // The next frame is drawn to the screen with the old background again.
    s.host->Step();
    EXPECT_TRUE(ColorNear(s.host->PixelAt(100, 100), Background));
}

TEST(RenderScene, GeneratedShapeImagesAreSmoothAndFilled) {
    for (const char* name : {"Square", "Hexagon", "Triangle", "RoundedRect", "Circle"}) {
        SCOPED_TRACE(name);
        const auto image = Texture2D::LoadPng(AssetPath(std::string("Sprites/") + name + ".png"));
        const int w = image->Width();
        const int h = image->Height();
        EXPECT_FLOAT_EQ(image->GetPixel(w / 2, h / 2).a, 1.0f);
        EXPECT_FLOAT_EQ(image->GetPixel(0, h - 1).a, 0.0f) << "top-left corner is rounded off";
        int partial = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (const float a = image->GetPixel(x, y).a; a > 0.0f && a < 1.0f)
                    ++partial;
        EXPECT_GE(partial, w / 4) << "the rounded and slanted edges blend over";
    }
    // The hexagon is 1 wide and 1.1547 tall, the triangle 0.866 tall.
    EXPECT_NEAR(Texture2D::LoadPng(AssetPath("Sprites/Hexagon.png"))->Height() / 256.0, 1.1547,
                0.01);
    EXPECT_NEAR(Texture2D::LoadPng(AssetPath("Sprites/Triangle.png"))->Height() / 256.0, 0.866,
                0.01);
}

TEST(RenderScene, EqualDepthFollowsHierarchyAndHiddenSpritesAreSkipped) {
    HeadlessScene s(40, 20, [](Scene& scene) {
        Node& cameraNode = scene.CreateRoot("Main Camera");
        auto& camera = cameraNode.AddComponent<Camera>();
        camera.SetOrthographicSize(1.0f); // 10 pixels per unit
        camera.SetBackgroundColor(Background);
        cameraNode.SetPosition({0, 0, -10});
        // Left: red, then green at the same depth; the later one is on top.
        Sprite(scene, SpriteShape::Square, Red, {-1, 0, 0});
        Sprite(scene, SpriteShape::Square, Green, {-1, 0, 0});
        // Right: a yellow one under a hidden node and a disabled blue one over it.
        Sprite(scene, SpriteShape::Square, Yellow, {1, 0, 0});
        Node& parent = scene.CreateRoot("hidden");
        parent.SetActive(false);
        Node& child = Sprite(scene, SpriteShape::Square, Magenta, {1, 0, -1});
        child.SetParent(&parent);
        Sprite(scene, SpriteShape::Square, Blue, {1, 0, -2})
            .GetComponent<SpriteRenderer>()
            ->SetEnabled(false);
    });
    EXPECT_TRUE(ColorNear(s.host->PixelAt(10, 10), Green));
    EXPECT_TRUE(ColorNear(s.host->PixelAt(30, 10), Yellow));
}

namespace {

// Reads the screen's centre pixel when the frame it is started in has been drawn.
class EndOfFrameReader : public CloneableComponent<EndOfFrameReader> {
public:
    Color seen{0, 0, 0, 0};
    void Read() { StartRoutine(ReadAfterDraw()); }

private:
    Routine ReadAfterDraw() {
        co_await WaitForEndOfFrame{};
        Texture2D pixel(1, 1);
        pixel.ReadPixels(Rect(5, 5, 1, 1), 0, 0);
        seen = pixel.GetPixel(0, 0);
    }
};

} // namespace

// The headless screen is drawn only when read; what is read must still be the
// frame as its draw step left it, whatever changes after the draw, and a change
// after the draw must not draw it either.
TEST(RenderScene, ReadsShowTheFrameAsDrawnWhenTexturesChangeOrGoAfterwards) {
    auto texture = std::make_shared<Texture2D>(2, 2);
    const auto fill = [&](Color c) {
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                texture->SetPixel(x, y, c);
        texture->Apply();
    };
    fill(Red);
    SpriteRenderer* sprite = nullptr;
    EndOfFrameReader* reader = nullptr;
    HeadlessScene s(10, 10, [&](Scene& scene) {
        Node& cameraNode = scene.CreateRoot("Main Camera");
        cameraNode.AddComponent<Camera>().SetOrthographicSize(0.5f);
        cameraNode.SetPosition({0, 0, -10});
        reader = &cameraNode.AddComponent<EndOfFrameReader>();
        sprite = Sprite(scene, SpriteShape::Square, Color::White(), {0, 0, 0})
                     .GetComponent<SpriteRenderer>();
        sprite->SetSprite(texture); // fills the screen
    });

    // New pixels uploaded after the draw (by a camera drawing into a texture).
    fill(Blue);
    Camera& camera = *Camera::MainOf(s.Scene());
    RenderTexture target(10, 10);
    camera.SetTargetTexture(&target);
    camera.Render();
    camera.SetTargetTexture(nullptr);
    // Kept as drawn, not rasterised: a frame nobody reads costs nothing.
    EXPECT_TRUE(s.host->Device().HasPendingScreen()) << "drawn when the texture changed";
    EXPECT_TRUE(ColorNear(s.host->PixelAt(5, 5), Red)) << "texture updated after the draw";

    // The texture destroyed after the draw.
    s.host->Step();
    sprite->SetSprite(nullptr);
    texture.reset();
    EXPECT_TRUE(s.host->Device().HasPendingScreen()) << "drawn when the texture went";
    EXPECT_TRUE(ColorNear(s.host->PixelAt(5, 5), Blue)) << "texture destroyed after the draw";

    // An end-of-frame routine reads the frame just drawn.
    reader->Read();
    s.host->Step();
    EXPECT_TRUE(ColorNear(reader->seen, Color::White()));
}

// An RGBA32 image draws with its alpha; the screen reads back into one opaque.
TEST(RenderScene, RgbaTexturesDrawWithTheirAlphaAndReadBackOpaque) {
    // Left half red, right half transparent blue.
    auto texture = std::make_shared<Texture2D>(8, 1, TextureFormat::RGBA32);
    for (int x = 0; x < 8; ++x)
        texture->SetPixel(x, 0, x < 4 ? Red : Color{0, 0, 1, 0});
    texture->Apply();
    HeadlessScene s(20, 10, [&](Scene& scene) {
        Node& cameraNode = scene.CreateRoot("Main Camera");
        auto& camera = cameraNode.AddComponent<Camera>();
        camera.SetOrthographicSize(0.5f); // 10 pixels per unit
        camera.SetBackgroundColor(Background);
        cameraNode.SetPosition({0, 0, -10});
        Node& sprite = Sprite(scene, SpriteShape::Square, Color::White(), {0, 0, 0});
        sprite.SetLocalScale({2, 1, 1});
        sprite.GetComponent<SpriteRenderer>()->SetSprite(texture);
    });
    Texture2D screen(20, 10, TextureFormat::RGBA32);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            screen.SetPixel(x, y, Color{0, 0, 0, 0});
    screen.ReadPixels(Rect(0, 0, 20, 10), 0, 0);
    const struct {
        int x;
        Color expected;
    } rows[] = {{2, Red}, {7, Red}, {14, Background}, {18, Background}};
    for (const auto& row : rows) {
        EXPECT_TRUE(ColorNear(screen.GetPixel(row.x, 5), row.expected)) << "x " << row.x;
        EXPECT_EQ(screen.GetPixel(row.x, 5).a, 1.0f) << "x " << row.x;
    }
}

// Drawing when read must give the very pixels of drawing at once.
TEST(RenderScene, DeferredAndImmediateDrawingGiveTheSamePixels) {
    HeadlessScene s(200, 200, BuildShapes);
    const auto screen = [&] {
        Texture2D picture(200, 200);
        picture.ReadPixels(Rect(0, 0, 200, 200), 0, 0);
        return picture.RawData();
    };
    ASSERT_TRUE(s.host->Device().DeferredScreen());
    const auto deferred = screen();
    s.host->Device().SetDeferredScreen(false);
    s.host->Step();
    EXPECT_TRUE(screen() == deferred);
}

// The window draws upright quads as rectangle blits, which sample the images with
// their linear filtering: the same scene, apart from a pixel or two along edges.
TEST(RenderScene, RectangleBlitsDifferFromTrianglesOnlyAlongEdges) {
    HeadlessScene s(200, 200, BuildShapes);
    const auto screen = [&] {
        Texture2D picture(200, 200);
        picture.ReadPixels(Rect(0, 0, 200, 200), 0, 0);
        return picture.RawData();
    };
    const auto triangles = screen();
    s.host->Device().SetRectangleBlits(true);
    s.host->Step();
    const auto rectangles = screen();
    ASSERT_EQ(rectangles.size(), triangles.size());
    const auto far = [](const std::vector<std::uint8_t>& a, int i,
                        const std::vector<std::uint8_t>& b, int j) {
        for (int k = 0; k < 3; ++k)
            if (std::abs(a[i * 3 + k] - b[j * 3 + k]) > 12)
                return true;
        return false;
    };
    int differing = 0;
    int inside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            const int i = y * 200 + x;
            if (!far(rectangles, i, triangles, i))
                continue;
            ++differing;
            // An edge: the triangles' picture changes within two pixels of it.
            bool edge = false;
            for (int dy = -2; dy <= 2 && !edge; ++dy)
                for (int dx = -2; dx <= 2 && !edge; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    edge = nx >= 0 && ny >= 0 && nx < 200 && ny < 200 &&
                           far(triangles, i, triangles, ny * 200 + nx);
                }
            if (!edge)
                ++inside;
        }
    EXPECT_GT(differing, 0) << "the rectangles were not drawn as blits";
    EXPECT_EQ(inside, 0) << differing << " pixels differ";
    // Inside the shapes the colours are the triangles' own.
    EXPECT_TRUE(ColorNear(s.host->PixelAt(50, 160), Red));
    EXPECT_TRUE(ColorNear(s.host->PixelAt(50, 150), Orange));
    EXPECT_TRUE(ColorNear(s.host->PixelAt(150, 150), Green));
    EXPECT_TRUE(ColorNear(s.host->PixelAt(150, 50), Magenta));
    EXPECT_TRUE(ColorNear(s.host->PixelAt(170, 50), Yellow));
    EXPECT_TRUE(ColorNear(s.host->PixelAt(50, 50), Blue));
}

// Drawing keeps each sprite's world corners until a transform up its chain changes:
// moving, turning or scaling an ancestor, or moving the sprite to another parent,
// must move what is drawn and what Position() says alike.
TEST(RenderScene, KeptCornersFollowEveryChangeUpTheChain) {
    Node* outer = nullptr;
    Node* inner = nullptr;
    Node* other = nullptr;
    Node* child = nullptr;
    // 100 x 100 pixels, 10 per unit, the world origin in the middle.
    HeadlessScene s(100, 100, [&](Scene& scene) {
        Node& cameraNode = scene.CreateRoot("Main Camera");
        cameraNode.AddComponent<Camera>().SetOrthographicSize(5.0f);
        cameraNode.GetComponent<Camera>()->SetBackgroundColor(Background);
        cameraNode.SetPosition({0, 0, -10});
        outer = &scene.CreateRoot("outer");
        inner = &outer->CreateChild("inner");
        other = &scene.CreateRoot("other");
        other->SetLocalPosition({-3, -3, 0});
        child = &inner->CreateChild("child");
        child->AddComponent<SpriteRenderer>(SpriteShape::Square, Red);
        child->SetLocalPosition({2, 0, 0});
    });
    const auto drawnAt = [&](Vector3 world) {
        s.host->Step();
        return s.host->PixelAt(50 + static_cast<int>(world.x * 10),
                               50 + static_cast<int>(world.y * 10));
    };
    const auto expectAt = [&](Vector3 world, const char* step) {
        SCOPED_TRACE(step);
        EXPECT_NEAR(child->Position().x, world.x, 1e-5f);
        EXPECT_NEAR(child->Position().y, world.y, 1e-5f);
        EXPECT_TRUE(ColorNear(drawnAt(world), Red));
    };
    expectAt({2, 0, 0}, "as built");
    EXPECT_TRUE(ColorNear(drawnAt({0, 2, 0}), Background));

    outer->SetLocalPosition({0, 1, 0});
    expectAt({2, 1, 0}, "grandparent moved");
    EXPECT_TRUE(ColorNear(drawnAt({2, 0, 0}), Background)) << "the old place is empty";

    inner->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    expectAt({0, 3, 0}, "parent turned a quarter");

    outer->SetLocalScale({1.5f, 1.5f, 1});
    expectAt({0, 4, 0}, "grandparent scaled");

    child->SetParent(other, false);
    expectAt({-1, -3, 0}, "moved to another parent, local values kept");

    other->SetPosition({0, 0, 0});
    expectAt({2, 0, 0}, "new parent moved");
}
