#include "engine/render/GraphicsDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace Engine;

namespace {

// y up, as the device takes it.
Quad Box(float left, float low, float right, float high) {
    return Quad{Vector2{left, low}, Vector2{left, high}, Vector2{right, high}, Vector2{right, low}};
}

// Neighbouring quads with edges between pixels' centres and on them, flat and
// textured, drawn with rectangle blits or with triangles on SDL's software renderer.
std::vector<std::uint8_t> DrawNeighbours(bool blits) {
    constexpr int w = 48, h = 24;
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    EXPECT_NE(renderer, nullptr) << SDL_GetError();
    std::vector<std::uint8_t> pixels;
    {
        GraphicsDevice device(renderer);
        device.SetRectangleBlits(blits);
        SDL_Texture* white =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 4, 4);
        const std::vector<std::uint32_t> opaque(16, 0xffffffffu);
        SDL_UpdateTexture(white, nullptr, opaque.data(), 4 * 4);
        device.Clear(Color::Black());
        const float edges[] = {2.4f, 11.6f, 20.3f, 20.5f, 31.7f, 45.5f};
        for (int i = 0; i + 1 < 6; ++i) {
            device.DrawQuad(Box(edges[i], 1.5f, edges[i + 1], 10.6f), nullptr, Color::White());
            device.DrawQuad(Box(edges[i], 10.6f, edges[i + 1], 22.3f), white, Color::White());
        }
        pixels = device.ReadPixelsRgb24(0, 0, w, h);
        SDL_DestroyTexture(white);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
    return pixels;
}

} // namespace

// SDL's software renderer cuts a float rectangle's edge and width to whole pixels
// each on its own, which left a dark seam between neighbours at fractional edges.
TEST(RectangleBlits, NeighboursCoverTheSamePixelsAsTrianglesWithNoSeam) {
    const std::vector<std::uint8_t> blitted = DrawNeighbours(true);
    const std::vector<std::uint8_t> triangles = DrawNeighbours(false);
    ASSERT_EQ(blitted.size(), triangles.size());
    int lit = 0;
    for (std::uint8_t v : blitted)
        lit += v == 255;
    EXPECT_GT(lit, 0);
    for (std::size_t i = 0; i < blitted.size(); ++i)
        if (blitted[i] != triangles[i]) {
            ADD_FAILURE() << "pixel " << i / 3 % 48 << ", " << i / 3 / 48 << " (rows up): blitted "
                          << int(blitted[i]) << ", triangles " << int(triangles[i]);
            break;
        }
}
