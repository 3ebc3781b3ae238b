#include "frontend/MapArt.h"

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace Vantor::Quiltor {

namespace {

// Coverage by 4 x 4 samples per pixel keeps the edges smooth when scaled.
template <typename Inside>
std::shared_ptr<Engine::Texture2D> Rasterise(int size, const Inside& inside) {
    auto texture = std::make_shared<Engine::Texture2D>(size, size, Engine::TextureFormat::RGBA32);
    constexpr int Samples = 4;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            int hits = 0;
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx) {
                    const float x = (static_cast<float>(px) + (sx + 0.5f) / Samples) / size;
                    const float y = (static_cast<float>(py) + (sy + 0.5f) / Samples) / size;
                    hits += inside(x, y) ? 1 : 0;
                }
            const float alpha = static_cast<float>(hits) / (Samples * Samples);
            texture->SetPixel(px, py, Engine::Color(1, 1, 1, alpha));
        }
    return texture;
}

// Whether (dx, dy) lies within radius of the centre. A distance is never below
// either of its legs, so a point outside the square around the circle is out
// without the square root; inside it the answer is hypot's own.
bool WithinRadius(float dx, float dy, float radius) {
    return std::abs(dx) <= radius && std::abs(dy) <= radius && std::hypot(dx, dy) <= radius;
}

} // namespace

std::shared_ptr<Engine::Texture2D> MakeLockTexture(int size) {
    return Rasterise(size, [](float x, float y) {
        // Body: a box with rounded corners over the lower half.
        const float cx = std::clamp(x, 0.22f, 0.78f);
        const float cy = std::clamp(y, 0.12f, 0.48f);
        const bool body = WithinRadius(x - cx, y - cy, 0.08f);
        // Shackle: a half ring above the body, legs down into it.
        const auto ring = [&] {
            if (y < 0.6f)
                return false;
            const float r = std::hypot(x - 0.5f, y - 0.6f);
            return r >= 0.16f && r <= 0.27f;
        };
        const bool legs =
            y >= 0.5f && y < 0.6f && ((x >= 0.23f && x <= 0.34f) || (x >= 0.66f && x <= 0.77f));
        if (!body && !legs && !ring())
            return false;
        // The keyhole is left clear.
        const bool hole = WithinRadius(x - 0.5f, y - 0.34f, 0.07f) ||
                          (std::abs(x - 0.5f) <= 0.03f && y >= 0.18f && y <= 0.34f);
        return !hole;
    });
}

} // namespace Vantor::Quiltor
