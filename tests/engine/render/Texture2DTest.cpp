/*
 * Checks that pixels survive being copied between textures and the trip through the device to the
 * screen and back. The copying tests work on textures alone, while the reading tests build a
 * software renderer over a surface and wrap it in a GraphicsDevice. ReadPixels and ReadRgb24 are
 * not handed that device, so they are called while it is alive. The device ends with its inner
 * block, before the renderer and then the surface are released.
 */
#include "engine/render/Texture2D.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

using namespace Engine;

namespace {

// Writes the position into the colour, red byte x and green byte y, so a copied pixel tells where
// it came from. Blue is the same everywhere and is not compared.
Color Code(int x, int y) {
    return {static_cast<float>(x) / 255.0f, static_cast<float>(y) / 255.0f, 0.5f, 1.0f};
}

} // namespace

TEST(Texture2D, CopyPixelsMovesABlockExactlyAndLeavesTheRest) {
    for (const TextureFormat format : {TextureFormat::RGB24, TextureFormat::RGBA32}) {
        Texture2D source(6, 5, format);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x)
                source.SetPixel(x, y, Code(x, y));
        Texture2D target(4, 4, format);
        const Color blank = target.GetPixel(0, 0);
        // Takes the block 3 wide and 2 high at (2, 1) of the source and puts it at (1, 2), flush
        // with the target's far edges.
        target.CopyPixels(source, 2, 1, 3, 2, 1, 2);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool inBlock = x >= 1 && x < 4 && y >= 2 && y < 4;
                // Undoes the shift from (2, 1) to (1, 2): target pixel (3, 3) must show source
                // pixel (4, 2). Outside the block the pixel must equal what a new texture held.
                const Color expected = inBlock ? Code(x + 1, y - 1) : blank;
                EXPECT_EQ(target.GetPixel(x, y).r, expected.r) << x << "," << y;
                EXPECT_EQ(target.GetPixel(x, y).g, expected.g) << x << "," << y;
            }
    }
}

TEST(Texture2D, CopyPixelsRefusesABlockOutsideAndAnotherFormat) {
    Texture2D source(4, 4);
    Texture2D target(4, 4);
    Texture2D rgba(4, 4, TextureFormat::RGBA32);
    // Columns 2 to 4 of a source 4 wide: one too many. The next call overruns the target in the
    // same way, 3 + 2 = 5, and the third starts below zero.
    EXPECT_THROW(target.CopyPixels(source, 2, 0, 3, 1, 0, 0), std::invalid_argument);
    EXPECT_THROW(target.CopyPixels(source, 0, 0, 2, 2, 3, 0), std::invalid_argument);
    EXPECT_THROW(target.CopyPixels(source, -1, 0, 2, 2, 0, 0), std::invalid_argument);
    EXPECT_THROW(rgba.CopyPixels(source, 0, 0, 1, 1, 0, 0), std::invalid_argument);
    // A block that fills both textures exactly is still inside, so the bounds check must not be
    // off by one.
    EXPECT_NO_THROW(target.CopyPixels(source, 0, 0, 4, 4, 0, 0));
}

// A picture taller than one upload band, odd in height, drawn at its own size and
// read back whole: every byte comes back, rows in their order, for either format.
TEST(Texture2D, UploadAndReadBackRoundTripEveryPixel) {
    constexpr int w = 300, h = 301;
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        // The inner block destroys the device while its renderer still exists.
        GraphicsDevice device(renderer);
        // Blitted: a copy at its own size, where triangles may sample a row off.
        device.SetRectangleBlits(true);
        for (const TextureFormat format : {TextureFormat::RGB24, TextureFormat::RGBA32}) {
            Texture2D source(w, h, format);
            // Each channel is a whole byte value over 255, so storing it loses nothing. Blue mixes
            // both axes: at (10, 20) it is (70 + 260) % 256 = 74. Alpha stays 1, so blending
            // cannot alter the colours.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    source.SetPixel(x, y,
                                    Color{static_cast<float>(x % 256) / 255.0f,
                                          static_cast<float>(y % 256) / 255.0f,
                                          static_cast<float>((x * 7 + y * 13) % 256) / 255.0f,
                                          1.0f});
            source.Apply();
            // Wipes the previous format's picture, which has the same colours and would otherwise
            // let a draw that did nothing pass.
            device.Clear(Color::Black());
            const float fw = w, fh = h;
            // The quad spans the screen one pixel to one texel, and the white tint leaves the
            // colours as they are.
            device.DrawQuad(Quad{Vector2{0, 0}, Vector2{0, fh}, Vector2{fw, fh}, Vector2{fw, 0}},
                            source.Native(device), Color::White());
            Texture2D picture(w, h, format);
            picture.ReadPixels(Rect(0, 0, fw, fh), 0, 0);
            EXPECT_TRUE(picture.RawData() == source.RawData())
                << (format == TextureFormat::RGB24 ? "RGB24" : "RGBA32");
            // ReadRgb24 gives three bytes a pixel, so its raw data can equal only the RGB24
            // source.
            if (format == TextureFormat::RGB24) {
                EXPECT_TRUE(Texture2D::ReadRgb24(w, h)->RawData() == source.RawData());
            }
            // The first and the last row, where a flip or a band seam would show first.
            for (const int y : {0, h / 2, h - 1})
                EXPECT_EQ(picture.GetPixel(17, y), source.GetPixel(17, y)) << "row " << y;
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}

TEST(Texture2D, ReadRgb24RefusesABlockBeyondTheTarget) {
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 8, 6, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        GraphicsDevice device(renderer);
        device.Clear(Color{0.2f, 0.4f, 0.6f, 1.0f});
        // The screen is 8 x 6: one size is a column too wide, one a row too tall, and one is
        // empty.
        for (const auto& [w, h] : {std::pair{9, 6}, std::pair{8, 7}, std::pair{0, 6}})
            EXPECT_THROW(Texture2D::ReadRgb24(w, h), std::invalid_argument) << w << " x " << h;
        const auto corner = Texture2D::ReadRgb24(3, 2);
        EXPECT_EQ(corner->Width(), 3);
        EXPECT_EQ(corner->Format(), TextureFormat::RGB24);
        EXPECT_EQ(corner->RawData().size(), 3u * 2u * 3u);
        // Exact equality holds because 0.6 * 255 is the whole byte 153, which reads back as 0.6.
        EXPECT_EQ(corner->GetPixel(2, 1).b, 0.6f);
        // After the refused and the accepted reads the device must still be drawing to the screen,
        // not to a texture.
        EXPECT_EQ(device.Target(), nullptr);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}
