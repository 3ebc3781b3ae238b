/*
 * Runs picture tiles in a small live scene and checks which part of a picture they show, at what
 * size, and when they hold textures. The fixture builds one canvas with an image and its tiles,
 * hands the image a picture and steps one frame. The tests then read the frame's rectangle, or put
 * the tile textures back together and compare them with the source pixel by pixel. Since the tiles
 * respond during a frame, a step has to come between changing the image and looking at the tiles.
 */
#include "scenes/PictureTiles.h"

#include "engine/host/FrameLoop.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

using namespace Vantor::Quiltor;

namespace {

const Engine::Color Paper{0.9f, 0.9f, 0.85f, 1.0f};
const Engine::Color Red{0.8f, 0.1f, 0.1f, 1.0f};

// A 300 x 200 picture of background with a red block of 60 x 40 at (100, 40),
// shown at 180 x 120 canvas units (0.6 of its pixels) by an image with tiles.
struct TilesWorld {
    // Declared before the loop, which is built from it, so it is also destroyed after the loop.
    Engine::Application app;
    Engine::FrameLoop loop{app};
    // Neither pointer owns anything: both stay null until the scene builder runs, and point at
    // components that belong to the scene.
    Engine::Image* image = nullptr;
    PictureTiles* tiles = nullptr;

    explicit TilesWorld(Engine::Vector2 maxSize) {
        // The builder captures this and writes to the two pointers, so the world must stay at the
        // address where it was constructed.
        app.GetSceneManager().RegisterScene("Tiles", [this, maxSize](Engine::Scene& scene) {
            Engine::Node& root = scene.CreateRoot("Canvas");
            root.AddComponent<Engine::RectTransform>();
            root.AddComponent<Engine::Canvas>();
            Engine::Node& picture = root.CreateChild("Picture");
            picture.AddComponent<Engine::RectTransform>().SetSizeDelta({180.0f, 120.0f});
            image = &picture.AddComponent<Engine::Image>(Engine::Color::Clear());
            // The image has to be added first, because the tiles are constructed with a reference
            // to it.
            tiles = &picture.AddComponent<PictureTiles>(*image, maxSize);
        });
        app.GetSceneManager().LoadScene("Tiles");
        // Runs the scene builder now rather than at a later frame, since Show uses the image
        // pointer before its first step.
        app.GetSceneManager().ApplyPendingLoad();
    }

    // The block covers x 100 to 159 and y 40 to 79. Without it the picture is one flat colour at
    // the same size, so the scale of 0.6 holds for both.
    static std::shared_ptr<Engine::Texture2D> Picture(bool withBlock) {
        auto t = std::make_shared<Engine::Texture2D>(300, 200);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                t->SetPixel(x, y,
                            withBlock && x >= 100 && x < 160 && y >= 40 && y < 80 ? Red : Paper);
        t->Apply();
        return t;
    }

    // A null picture is allowed and takes the image's texture away. The single step gives the
    // tiles their chance to follow the change.
    void Show(std::shared_ptr<Engine::Texture2D> picture) {
        image->SetTexture(std::move(picture));
        loop.Step(1.0f / 60.0f);
    }

    // Needs a frame to exist; tests where it might be missing assert that first.
    Engine::Vector2 FrameSize() const {
        const Engine::Rect r = tiles->Frame()->GetComponent<Engine::RectTransform>()->rect();
        return {r.width, r.height};
    }

    // The tiles put back together at their anchors, as one picture of
    // width x height pixels.
    std::shared_ptr<Engine::Texture2D> Reassembled(int width, int height) const {
        // Width and height are the content's size in picture pixels, not canvas units. Anchors are
        // fractions of the frame, so a tile starting at 0.5 of 84 goes to pixel 42. Rounding, not
        // truncation, keeps a product such as 41.9999 from landing one pixel short.
        auto out = std::make_shared<Engine::Texture2D>(width, height);
        for (Engine::Node* piece : tiles->Frame()->Children()) {
            const auto* rect = piece->GetComponent<Engine::RectTransform>();
            const auto& texture = *piece->GetComponent<Engine::Image>()->Texture();
            const int x0 = static_cast<int>(std::lround(rect->AnchorMin().x * width));
            const int y0 = static_cast<int>(std::lround(rect->AnchorMin().y * height));
            // The anchors must span exactly as many pixels as the texture is wide, or the tile
            // would be stretched across.
            EXPECT_EQ(x0 + texture.Width(),
                      static_cast<int>(std::lround(rect->AnchorMax().x * width)));
            for (int y = 0; y < texture.Height(); ++y)
                for (int x = 0; x < texture.Width(); ++x)
                    out->SetPixel(x0 + x, y0 + y, texture.GetPixel(x, y));
        }
        return out;
    }
};

} // namespace

// The block with its 12-pixel margin is 84 x 64 pixels from (88, 28): 50.4 x
// 38.4 canvas units at the image's scale, shrunk only when over the limit.
TEST(PictureTiles, ShowTheContentWithItsMarginFittedAndCentred) {
    struct Case {
        Engine::Vector2 maxSize;
        Engine::Vector2 frame;
    };
    // The tighter side sets one factor for both: 25.2 / 50.4 halves the height to 19.2, and 9.6 /
    // 38.4 quarters the width to 12.6. The first limit exceeds both sides, so nothing shrinks.
    for (const auto& k :
         {Case{{60.0f, 60.0f}, {50.4f, 38.4f}}, Case{{25.2f, 100.0f}, {25.2f, 19.2f}},
          Case{{100.0f, 9.6f}, {12.6f, 9.6f}}}) {
        TilesWorld world(k.maxSize);
        world.Show(TilesWorld::Picture(true));
        ASSERT_NE(world.tiles->Frame(), nullptr);
        EXPECT_NEAR(world.FrameSize().x, k.frame.x, 1e-3f) << k.maxSize.x;
        EXPECT_NEAR(world.FrameSize().y, k.frame.y, 1e-3f) << k.maxSize.x;
        const Engine::Vector2 centre =
            world.tiles->Frame()->GetComponent<Engine::RectTransform>()->ScreenRect().Center();
        const Engine::Vector2 imageCentre =
            world.image->GetNode().GetComponent<Engine::RectTransform>()->ScreenRect().Center();
        EXPECT_NEAR(centre.x, imageCentre.x, 1e-3f);
        EXPECT_NEAR(centre.y, imageCentre.y, 1e-3f);
    }
    TilesWorld world({60.0f, 60.0f});
    const auto picture = TilesWorld::Picture(true);
    world.Show(picture);
    // Both sides are read back through GetPixel, so any rounding of the colours in storage affects
    // them alike.
    const auto shown = world.Reassembled(84, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 84; ++x)
            ASSERT_EQ(shown->GetPixel(x, y), picture->GetPixel(88 + x, 28 + y)) << x << "," << y;
}

// With nothing off the background there is no content to crop to, so the whole 300 x 200 picture
// shows at 0.6, which is 180 x 120. The block is shown first so that a leftover frame would be
// counted.
TEST(PictureTiles, PlainPictureShownWholeAndANewPictureReplacesTheOld) {
    TilesWorld world({1000.0f, 1000.0f});
    world.Show(TilesWorld::Picture(true));
    world.Show(TilesWorld::Picture(false));
    EXPECT_NEAR(world.FrameSize().x, 180.0f, 1e-3f);
    EXPECT_NEAR(world.FrameSize().y, 120.0f, 1e-3f);
    int frames = 0;
    for (Engine::Node* child : world.image->GetNode().Children())
        frames += child->Name() == "Tiles" ? 1 : 0;
    EXPECT_EQ(frames, 1);
    world.Show(nullptr);
    EXPECT_EQ(world.tiles->Frame(), nullptr);
}

// Hidden, the tiles let go of their textures; shown again they are cut anew from
// the picture the image still holds, and none is left once it lets go of it.
TEST(PictureTiles, HiddenTilesLetGoOfTheirTexturesAndComeBackWhenShown) {
    TilesWorld world({1000.0f, 1000.0f});
    const auto picture = TilesWorld::Picture(true);
    world.Show(picture);
    const auto tileTextures = [&] {
        // Weak pointers let the test see whether a texture is still alive without keeping it alive
        // itself. The frame is looked up on each call, so a later call lists the tiles of that
        // moment.
        std::vector<std::weak_ptr<Engine::Texture2D>> textures;
        for (Engine::Node* piece : world.tiles->Frame()->Children())
            textures.push_back(piece->GetComponent<Engine::Image>()->Texture());
        return textures;
    };
    const auto before = tileTextures();
    ASSERT_EQ(before.size(), 9u);

    world.image->GetNode().SetActive(false);
    world.loop.Step(1.0f / 60.0f);
    for (const auto& texture : before)
        EXPECT_TRUE(texture.expired());

    world.image->GetNode().SetActive(true);
    world.loop.Step(1.0f / 60.0f);
    const auto after = tileTextures();
    ASSERT_EQ(after.size(), 9u);
    for (const auto& texture : after)
        EXPECT_FALSE(texture.expired());
    const auto shown = world.Reassembled(84, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 84; ++x)
            ASSERT_EQ(shown->GetPixel(x, y), picture->GetPixel(88 + x, 28 + y)) << x << "," << y;

    // Hidden, with the image letting go, the picture goes: the tiles hold no share of it.
    auto plain = TilesWorld::Picture(false);
    // Taken before the move below, which gives up the test's own share. After that only the scene
    // can keep the picture alive.
    const std::weak_ptr<Engine::Texture2D> next = plain;
    world.Show(std::move(plain));
    ASSERT_NE(world.tiles->Frame(), nullptr);
    world.image->GetNode().SetActive(false);
    // The image lets go while hidden, so when it is shown again there is nothing to cut and no
    // frame may appear.
    world.image->SetTexture(nullptr);
    world.loop.Step(1.0f / 60.0f);
    EXPECT_TRUE(next.expired());
    world.image->GetNode().SetActive(true);
    world.loop.Step(1.0f / 60.0f);
    EXPECT_EQ(world.tiles->Frame(), nullptr);
}

// The content is every pixel off the background, wherever it lies in its row:
// apart, at the edges, or right of what earlier rows reached.
TEST(PictureTiles, ContentSpansEveryPixelOffTheBackground) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> marks; // (x, y) of red pixels
        Engine::Vector2 frame;                  // 0.6 of the box with its margin
    };
    std::vector<std::pair<int, int>> wideRow;
    for (int x = 50; x < 250; ++x)
        wideRow.emplace_back(x, 50);
    auto edges = wideRow;
    // These pixels lie on the first and last columns, where the margin has no room: the width
    // stays 300 pixels, not 324. Rows 50 to 180 do get it, 131 + 24 = 155, giving 93 units.
    edges.insert(edges.end(), {{299, 120}, {0, 180}});
    std::vector<std::pair<int, int>> stepOut;
    for (int x = 100; x <= 200; ++x)
        stepOut.emplace_back(x, 60);
    // Row 70 pushes the right edge from 200 to 220, while row 80 lies within the known columns and
    // only extends the height. The box is 121 + 24 by 21 + 24 pixels, or 87 x 27 units.
    stepOut.insert(stepOut.end(), {{220, 70}, {150, 80}});
    // A single pixel gives 1 + 24 = 25 pixels a side, or 15 units. The two distant ones span 231 x
    // 121, so 255 x 145 with the margin, or 153 x 87.
    const Case cases[] = {
        {"one pixel", {{150, 100}}, {15.0f, 15.0f}},
        {"two far apart", {{20, 30}, {250, 150}}, {153.0f, 87.0f}},
        {"out to both edges", edges, {180.0f, 93.0f}},
        {"a later row reaching further right", stepOut, {87.0f, 27.0f}},
    };
    for (const Case& k : cases) {
        // The limit is far above any of these sizes, so the frame measures the content box alone.
        TilesWorld world({1000.0f, 1000.0f});
        auto picture = std::make_shared<Engine::Texture2D>(300, 200);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                picture->SetPixel(x, y, Paper);
        for (const auto& [x, y] : k.marks)
            picture->SetPixel(x, y, Red);
        world.Show(picture);
        ASSERT_NE(world.tiles->Frame(), nullptr) << k.what;
        EXPECT_NEAR(world.FrameSize().x, k.frame.x, 1e-3f) << k.what;
        EXPECT_NEAR(world.FrameSize().y, k.frame.y, 1e-3f) << k.what;
    }
}
