// Textured quads far larger than SDL's software triangles can step through in
// 32-bit integers: a long line of text, a full-screen image on a large picture.

#include "engine/render/GraphicsDevice.h"
#include "engine/render/RendererLimits.h"

#include "engine/render/HeadlessScene.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

using namespace Engine;
using QuiltorTest::ColorNear;

namespace {

// The x range may reach past the screen on either side, as the text line does.
struct Case {
    const char* what;
    int screenWidth, screenHeight;
    int textureWidth, textureHeight;
    float left, right; // the quad's x range; it spans the screen's height
};

// A texture whose left half is red and right half blue.
SDL_Texture* HalvesTexture(SDL_Renderer* renderer, int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // For an odd width the spare column goes to the right half, so the two rectangles always fill
    // the surface.
    SDL_Rect left{0, 0, width / 2, height};
    SDL_Rect right{width / 2, 0, width - width / 2, height};
    SDL_FillRect(surface, &left, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
    SDL_FillRect(surface, &right, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    // The texture has its own copy of the pixels, so the surface can go. The caller must destroy
    // the texture.
    SDL_FreeSurface(surface);
    return texture;
}

// Three bytes come back for the pixel, so alpha is filled in as 1.
Color Pixel(const GraphicsDevice& device, int x, int y) {
    const auto rgb = device.ReadPixelsRgb24(x, y, 1, 1);
    return {rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f};
}

} // namespace

TEST(LargeQuad, SoftwareRendererDrawsItWhole) {
    const Case cases[] = {
        // 6000 px of text, its middle on screen at x = 300.
        {"a long text line", 540, 96, 6000, 48, -2700.0f, 3300.0f},
        {"a small image over a large screen", 4500, 4500, 32, 32, 0.0f, 4500.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The renderer draws straight into this surface, which therefore has to outlive it.
        SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, c.screenWidth, c.screenHeight, 32,
                                                             SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        {
            // The inner block ends the device's life before its renderer is destroyed below.
            GraphicsDevice device(renderer);
            SDL_Texture* texture = HalvesTexture(renderer, c.textureWidth, c.textureHeight);
            ASSERT_NE(texture, nullptr) << SDL_GetError();
            device.Clear(Color::Black());
            const float top = static_cast<float>(c.screenHeight);
            device.DrawQuad(Quad{Vector2{c.left, 0}, Vector2{c.left, top}, Vector2{c.right, top},
                                 Vector2{c.right, 0}},
                            texture, Color::White());
            // The colours meet at the quad's middle, and the samples sit halfway from there to
            // each screen edge. For the text line the middle is 300, giving x = 150 and 420; for
            // the image it is 2250, giving 1125 and 3375.
            const float middle = (c.left + c.right) / 2.0f;
            const int y = c.screenHeight / 2;
            const int leftX = static_cast<int>(middle / 2.0f);
            const int rightX = static_cast<int>((middle + c.screenWidth) / 2.0f);
            EXPECT_TRUE(ColorNear(Pixel(device, leftX, y), Color(1, 0, 0, 1)));
            EXPECT_TRUE(ColorNear(Pixel(device, rightX, y), Color(0, 0, 1, 1)));
            // Samples near the first and last rows show that the quad spans the full height, not
            // just its centre.
            EXPECT_TRUE(ColorNear(Pixel(device, leftX, 1), Color(1, 0, 0, 1)));
            EXPECT_TRUE(ColorNear(Pixel(device, rightX, c.screenHeight - 2), Color(0, 0, 1, 1)));
            SDL_DestroyTexture(texture);
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(screen);
    }
}

TEST(LargeQuad, ASizeBeyondTheRenderersLimitIsRefusedWithTheLimit) {
    // No real renderer is needed: the check reads a filled-in description. A size equal to both
    // limits passes, and one pixel more in either direction is refused.
    SDL_RendererInfo gpu{};
    gpu.name = "opengl";
    gpu.max_texture_width = 8192;
    gpu.max_texture_height = 4096;
    EXPECT_NO_THROW(CheckTargetSize(gpu, 8192, 4096));
    // Caught by hand because the message is compared too; returning without an exception counts as
    // a failure.
    try {
        CheckTargetSize(gpu, 540, 4097);
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()),
                  "size 540x4097 is larger than the opengl renderer can draw (at most 8192x4096)");
    }
    EXPECT_THROW(CheckTargetSize(gpu, 8193, 10), std::invalid_argument);
    // The software renderer names no limit: what the options allow is drawn.
    SDL_RendererInfo software{};
    // The maximum sizes stay 0 from the initializer, and 0 has to be taken as no limit, not as a
    // limit of nothing.
    software.name = "software";
    EXPECT_NO_THROW(CheckTargetSize(software, 16384, 16384));
}
