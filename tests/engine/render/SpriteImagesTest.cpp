// Each sprite image is kept with a chain of halved sizes: every level is the
// alpha-weighted mean of 2 x 2 pixels of the one above, so the transparent
// outside does not darken the rim. Each level is read back from the device and
// compared with that mean worked out here, pixel by pixel.
#include "engine/render/SpriteImages.h"
#include "engine/assets/AssetPaths.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/scene/Application.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using namespace Engine;

namespace {

using Pixels = std::vector<std::uint8_t>;

// Gives the image's rows top first as tightly packed R, G, B, A bytes and sets w and h to its
// size. If the file cannot be loaded, the test is marked failed, the result is empty, and w and h
// keep the values the caller gave them.
Pixels ReadPng(const std::filesystem::path& path, int& w, int& h) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    EXPECT_NE(loaded, nullptr) << path;
    if (loaded == nullptr)
        return {};
    // RGBA32 names a byte order, not a packed integer, so p[3] is alpha on any machine. The rows
    // are then copied singly, because a surface's pitch may be wider than w * 4.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    w = rgba->w;
    h = rgba->h;
    Pixels pixels(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, w * 4,
                    pixels.begin() + static_cast<std::ptrdiff_t>(y) * w * 4);
    SDL_FreeSurface(rgba);
    return pixels;
}

// The reference for one halving step. Colours are summed weighted by alpha and divided by the
// summed alpha. Two opaque pixels with red 255 beside two transparent ones give red 510 / 2 = 255,
// not a darkened 128, and alpha 2 / 4 * 255 + 0.5 = 128.
Pixels HalvedPlainly(const Pixels& src, int w, int h) {
    const int ow = std::max(1, w / 2);
    const int oh = std::max(1, h / 2);
    Pixels out(static_cast<std::size_t>(ow) * oh * 4);
    for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
            float rgb[3] = {0, 0, 0};
            float alpha = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    // The clamp matters only when a side is 1 pixel, whose single column or row is
                    // then counted twice. An odd side above 1 loses its last one: width 5 halves
                    // to 2 and reads columns 0 to 3.
                    const int sx = std::min(w - 1, x * 2 + dx);
                    const int sy = std::min(h - 1, y * 2 + dy);
                    const std::uint8_t* p = &src[(static_cast<std::size_t>(sy) * w + sx) * 4];
                    const float a = p[3] / 255.0f;
                    for (int c = 0; c < 3; ++c)
                        rgb[c] += p[c] * a;
                    alpha += a;
                }
            std::uint8_t* q = &out[(static_cast<std::size_t>(y) * ow + x) * 4];
            // Four transparent pixels leave no weight to divide by, so the result is white with
            // alpha 0. The comparison covers every byte, so the colour under transparent pixels
            // must agree too.
            for (int c = 0; c < 3; ++c)
                q[c] = alpha > 0 ? static_cast<std::uint8_t>(rgb[c] / alpha + 0.5f) : 255;
            q[3] = static_cast<std::uint8_t>(alpha / 4.0f * 255.0f + 0.5f);
        }
    return out;
}

// The texture's own pixels: copied unscaled and unblended onto a target of its size.
Pixels ReadBack(SDL_Renderer* renderer, SDL_Texture* texture, int w, int h) {
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    SDL_SetRenderTarget(renderer, target);
    // Without blending, colour and alpha arrive unchanged; blending would mix them with whatever
    // the new target holds. Afterwards the mode is set to BLEND, whatever it was before.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    Pixels pixels(static_cast<std::size_t>(w) * h * 4);
    // Reads from the current render target, so this must come before the target is set back to the
    // default.
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(target);
    return pixels;
}

} // namespace

TEST(SpriteImages, EveryHalvedLevelIsTheAlphaWeightedMeanOfTheOneAbove) {
    const std::filesystem::path assets = std::filesystem::path(QUILTOR_SOURCE_DIR) / "assets";
    SetAssetRoot(assets);
    Application app;
    HeadlessHost host(app, 16, 16);
    SDL_Renderer* renderer = host.Device().Native();
    for (const std::string name : {"Circle", "RoundedRect", "Hexagon", "Triangle"}) {
        int w = 0;
        int h = 0;
        Pixels expected = ReadPng(assets / "Sprites" / (name + ".png"), w, h);
        int levels = 0;
        while (true) {
            SDL_Texture* texture = host.Device().Sprites().Image(name, static_cast<float>(w));
            ASSERT_NE(texture, nullptr) << name;
            int tw = 0;
            int th = 0;
            SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
            // Checked before ReadBack, which stretches the texture over the whole target and would
            // hide a wrong size behind scaled pixels.
            ASSERT_EQ(tw, w) << name;
            ASSERT_EQ(th, h) << name;
            EXPECT_EQ(ReadBack(renderer, texture, w, h), expected) << name << " at " << w;
            ++levels;
            // The stop comes after the comparison, so the first level with a side of 8 or less is
            // still checked.
            if (w <= 8 || h <= 8)
                break;
            // Worked out from the expected pixels, not those read back, so one wrong level does
            // not shift what the later ones are measured against.
            expected = HalvedPlainly(expected, w, h);
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
        }
        // A width of 256 gives 256, 128, 64, 32, 16 and 8, which is six levels.
        EXPECT_GE(levels, 6) << name;
    }
}
