/*
 * Loads white shape pictures from disk, builds a chain of ever smaller copies and hands out the
 * one that suits a drawn width. Shape and Image both go through Load, which fills the cache on the
 * first request for a name, and then Pick, which chooses from the chain. The textures belong to
 * the device given at construction, which is held by reference and has to outlive this object.
 */
#include "engine/render/SpriteImages.h"

#include "engine/assets/AssetPaths.h"
#include "engine/render/GraphicsDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iostream>

namespace Engine {

namespace {

// Halves an RGBA32 image with a 2 x 2 box weighted by alpha, so that the
// transparent outside does not darken the rim.
std::vector<std::uint8_t> Halve(const std::vector<std::uint8_t>& src, int w, int h, int& outW,
                                int& outH) {
    // Odd sizes round down, so a width of 5 becomes 2 and the last column is not sampled; a side
    // of 1 stays 1.
    outW = std::max(1, w / 2);
    outH = std::max(1, h / 2);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(outW) * outH * 4);
    for (int y = 0; y < outH; ++y)
        for (int x = 0; x < outW; ++x) {
            const std::uint8_t* block[4];
            int opaque = 0;
            int clear = 0;
            for (int k = 0; k < 4; ++k) {
                // The clamp only matters for a side of 1, where the second sample would fall
                // outside the image.
                const int sx = std::min(w - 1, x * 2 + k % 2);
                const int sy = std::min(h - 1, y * 2 + k / 2);
                block[k] = &src[(static_cast<std::size_t>(sy) * w + sx) * 4];
                opaque += block[k][3] == 255 ? 1 : 0;
                clear += block[k][3] == 0 ? 1 : 0;
            }
            std::uint8_t* q = &out[(static_cast<std::size_t>(y) * outW + x) * 4];
            // Most of a shape's blocks are wholly inside or outside it; there the
            // weighted mean below comes out as these exactly.
            if (clear == 4) {
                // Clear pixels are made white, not black, since linear filtering mixes their
                // colour into the rim.
                q[0] = q[1] = q[2] = 255;
                q[3] = 0;
                continue;
            }
            if (opaque == 4) {
                for (int c = 0; c < 3; ++c)
                    q[c] = static_cast<std::uint8_t>(
                        (block[0][c] + block[1][c] + block[2][c] + block[3][c] + 2) / 4);
                q[3] = 255;
                continue;
            }
            // Two opaque white and two clear black pixels give colour 510 / 2 = 255 and alpha 2 /
            // 4 * 255, rounded to 128: half-transparent white, where a plain mean would give grey.
            float rgb[3] = {0, 0, 0};
            float alpha = 0;
            for (const std::uint8_t* p : block) {
                const float a = p[3] / 255.0f;
                for (int c = 0; c < 3; ++c)
                    rgb[c] += p[c] * a;
                alpha += a;
            }
            for (int c = 0; c < 3; ++c)
                q[c] = alpha > 0 ? static_cast<std::uint8_t>(rgb[c] / alpha + 0.5f) : 255;
            q[3] = static_cast<std::uint8_t>(alpha / 4.0f * 255.0f + 0.5f);
        }
    return out;
}

} // namespace

SpriteImages::SpriteImages(GraphicsDevice& device) : device_(device) {}

std::string SpriteImages::FileName(SpriteShape shape) {
    switch (shape) {
    case SpriteShape::Hexagon:
        return "Hexagon";
    case SpriteShape::Triangle:
        return "Triangle";
    case SpriteShape::Square:
    default:
        return "Square";
    }
}

const std::vector<SpriteImages::Level>& SpriteImages::Load(const std::string& name) {
    auto found = images_.find(name);
    if (found != images_.end())
        return found->second;
    // The entry is made before the file is read, so a failed load leaves an empty list behind;
    // later requests find it and neither try the file nor report again.
    auto& levels = images_[name];
    const auto path = AssetPath("Sprites/" + name + ".png");
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    SDL_Surface* rgba =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded)
        SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        std::cerr << "Sprite image " << path.string() << ": " << IMG_GetError() << "\n";
        return levels;
    }
    int w = rgba->w;
    int h = rgba->h;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than w * 4, while Halve and the
    // upload expect packed rows.
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    while (true) {
        SDL_Texture* t = SDL_CreateTexture(device_.Native(), SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, w, h);
        // A texture that cannot be made ends the chain, and the larger levels already there stay
        // usable.
        if (t == nullptr)
            break;
        SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        levels.push_back(Level{DeviceTexture(t, device_.Id()), w, h});
        // The chain stops at the first level with a side of 8 or less: 64 x 64 gives widths 64,
        // 32, 16 and 8.
        if (w <= 8 || h <= 8)
            break;
        int nw = 0;
        int nh = 0;
        pixels = Halve(pixels, w, h, nw, nh);
        w = nw;
        h = nh;
    }
    return levels;
}

SDL_Texture* SpriteImages::Pick(const std::vector<Level>& levels, float widthPixels) const {
    if (levels.empty())
        return nullptr;
    // Levels run from largest to smallest: take the smallest still wide enough.
    const Level* pick = &levels.front();
    // With widths 64, 32, 16 and 8, a request for 20 ends on 32, and one for 100 keeps the
    // starting 64.
    for (const auto& level : levels)
        if (static_cast<float>(level.width) >= widthPixels)
            pick = &level;
    return pick->texture.On(device_);
}

SDL_Texture* SpriteImages::Image(const std::string& name, float widthPixels) {
    return Pick(Load(name), widthPixels);
}

SDL_Texture* SpriteImages::Shape(SpriteShape shape, float widthPixels) {
    // Every cell sprite of every frame asks: no file name to make and look up each time.
    const auto index = static_cast<std::size_t>(shape);
    // A value outside the three slots goes by name instead, and FileName turns it into the square.
    if (index >= shapes_.size())
        return Image(FileName(shape), widthPixels);
    // The address of an empty list is kept as well, so a shape that failed to load costs no
    // further lookup and Pick returns nullptr for it.
    if (shapes_[index] == nullptr)
        shapes_[index] = &Load(FileName(shape));
    return Pick(*shapes_[index], widthPixels);
}

} // namespace Engine
