// The padlock and the star are painted by sampling their shapes: each pixel's
// coverage from 4 x 4 samples. The painting takes shortcuts (a row's polygon
// crossings found once, a square test before a square root); these tests paint
// the same shapes the plain way, every sample asked on its own, and want every
// byte equal.
#include "engine/render/Texture2D.h"
#include "frontend/MapArt.h"
#include "scenes/UiKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

using namespace Vantor::Quiltor;

namespace {

using Inside = std::function<bool(float x, float y)>;

std::vector<std::uint8_t> PaintPlainly(int size, const Inside& inside) {
    Engine::Texture2D texture(size, size, Engine::TextureFormat::RGBA32);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside((static_cast<float>(px) + (sx + 0.5f) / 4) / size,
                                   (static_cast<float>(py) + (sy + 0.5f) / 4) / size);
            texture.SetPixel(px, py, Engine::Color(1, 1, 1, static_cast<float>(hits) / 16));
        }
    return texture.RawData();
}

bool InLock(float x, float y) {
    const float cx = std::clamp(x, 0.22f, 0.78f);
    const float cy = std::clamp(y, 0.12f, 0.48f);
    const bool body = std::hypot(x - cx, y - cy) <= 0.08f;
    const float r = std::hypot(x - 0.5f, y - 0.6f);
    const bool ring = y >= 0.6f && r >= 0.16f && r <= 0.27f;
    const bool legs =
        y >= 0.5f && y < 0.6f && ((x >= 0.23f && x <= 0.34f) || (x >= 0.66f && x <= 0.77f));
    const bool hole = std::hypot(x - 0.5f, y - 0.34f) <= 0.07f ||
                      (std::abs(x - 0.5f) <= 0.03f && y >= 0.18f && y <= 0.34f);
    return (body || ring || legs) && !hole;
}

// Five points, outer radius 0.48, inner 0.2, one point up; even-odd rule.
bool InStar(float x, float y) {
    float vx[10], vy[10];
    for (int i = 0; i < 10; ++i) {
        const float angle = std::numbers::pi_v<float> * (0.5f + static_cast<float>(i) / 5);
        const float r = i % 2 == 0 ? 0.48f : 0.2f;
        vx[i] = 0.5f + r * std::cos(angle);
        vy[i] = 0.5f + r * std::sin(angle);
    }
    bool in = false;
    for (int i = 0, j = 9; i < 10; j = i++)
        if ((vy[i] > y) != (vy[j] > y) &&
            x < (vx[j] - vx[i]) * (y - vy[i]) / (vy[j] - vy[i]) + vx[i])
            in = !in;
    return in;
}

int Covered(const std::vector<std::uint8_t>& rgba) {
    int count = 0;
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        count += rgba[i] != 0 ? 1 : 0;
    return count;
}

} // namespace

TEST(GeneratedArt, LockAndStarArePaintedAsSampleBySample) {
    // The sizes the map and the win panel use, and odd ones where the samples
    // fall elsewhere on the edges.
    for (const int size : {1, 7, 33, 96, 128, 160, 257}) {
        const auto lock = MakeLockTexture(size);
        const auto lockPlain = PaintPlainly(size, InLock);
        EXPECT_EQ(lock->RawData(), lockPlain) << "lock, " << size << " px";
        const auto star = Ui::StarTexture(size);
        const auto starPlain = PaintPlainly(size, InStar);
        EXPECT_EQ(star->RawData(), starPlain) << "star, " << size << " px";
        // Painted once a size; each scene shares it.
        EXPECT_EQ(Ui::StarTexture(size), star) << size;
        if (size >= 33) {
            // Both shapes cover part of their square, not none or all of it.
            EXPECT_GT(Covered(lockPlain), size * size / 8) << size;
            EXPECT_LT(Covered(lockPlain), size * size * 7 / 8) << size;
            EXPECT_GT(Covered(starPlain), size * size / 8) << size;
            EXPECT_LT(Covered(starPlain), size * size * 7 / 8) << size;
        }
    }
}
