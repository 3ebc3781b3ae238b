#include "support/PlaySceneRig.h"

#include "engine/host/FrameRenderer.h"
#include "engine/render/GraphicsDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Vantor::Quiltor;

namespace {

struct Difference {
    int pixels = 0;
    // Pixels off by more than a twentieth of the range in a channel, and those of
    // them not within two pixels of an edge of the expected picture.
    int far = 0;
    int offEdges = 0;
    std::string first;
};

int Distance(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, std::size_t i,
             std::size_t j) {
    int most = 0;
    for (std::size_t k = 0; k < 3; ++k)
        most = std::max(most, std::abs(a[i * 3 + k] - b[j * 3 + k]));
    return most;
}

Difference Compare(const std::vector<std::uint8_t>& actual,
                   const std::vector<std::uint8_t>& expected, int width) {
    Difference d;
    const int height = static_cast<int>(expected.size() / 3) / width;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            const int off = Distance(actual, expected, i, i);
            if (off == 0)
                continue;
            if (d.pixels++ == 0)
                d.first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            if (off <= 12)
                continue;
            ++d.far;
            bool edge = false;
            for (int ny = std::max(0, y - 2); ny <= std::min(height - 1, y + 2); ++ny)
                for (int nx = std::max(0, x - 2); nx <= std::min(width - 1, x + 2); ++nx)
                    edge = edge || Distance(expected, expected, i,
                                            static_cast<std::size_t>(ny) * width + nx) > 12;
            d.offEdges += edge ? 0 : 1;
        }
    return d;
}

// The first generated level of that grid kind with a few figures.
int LevelOf(GameMode mode) {
    int index = 0;
    while (index < 1000 && ![&] {
        Level level;
        level.BuildRandom(index);
        return EffectiveGameMode(level.GameMode) == mode && level.FigureCount >= 4;
    }())
        ++index;
    return index + 1;
}

} // namespace

// A figure carried over the board, dropped and settling: each frame is drawn from the
// boxes where it differs from the last, and must be the very picture a redraw of the
// whole screen gives. SDL resamples a scaled rectangle blit cut by a box to the cut,
// a pixel or so off, so with blits a few pixels may differ, nearly all along edges.
TEST(ScreenDamage, CarriedFigureFramesAreWholeRedrawsPixelForPixel) {
    for (const GameMode mode : {GameMode::Square, GameMode::Hexagon, GameMode::Triangle})
        for (const bool blits : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(mode)) + (blits ? " blits" : ""));
            Testing::PlaySceneRig rig(LevelOf(mode), 270, 480);
            Engine::GraphicsDevice& device = rig.host.Device();
            ASSERT_TRUE(device.DamageDrawing());
            device.SetRectangleBlits(blits);
            rig.host.Step();
            const Engine::Vector2 slot = rig.SlotCentre(0);
            const Engine::Vector2 lifted = slot + Engine::Vector2{0.0f, 40.0f};
            const Engine::Vector2 cell = rig.ReleasePointFor(0, Position{0, 0});
            const std::string script = "down " + rig.Point(slot) + "\nmove " + rig.Point(lifted) +
                                       " 4\nmove 250 300 12\nmove " + rig.Point(cell) +
                                       " 12\nframes 3\nup\nframes 40\n";
            Engine::InputScriptPlayer player(Engine::InputScript::Parse(script));
            const int w = rig.host.Width();
            const int h = rig.host.Height();
            const long long screen = static_cast<long long>(w) * h;
            int frames = 0;
            int fromDamage = 0;
            while (player.BeginFrame(rig.app.GetInput())) {
                rig.host.Step();
                const auto drawn = device.ReadPixelsRgb24(0, 0, w, h);
                const long long redrawn = device.LastRedrawnPixels();
                fromDamage += redrawn < screen / 4 ? 1 : 0;
                Engine::DrawFrame(rig.app.GetSceneManager().ActiveScene(), device);
                device.ForgetShownScreen();
                const auto whole = device.ReadPixelsRgb24(0, 0, w, h);
                ASSERT_EQ(device.LastRedrawnPixels(), screen);
                const Difference d = Compare(drawn, whole, w);
                if (blits) {
                    EXPECT_LE(d.far, screen / 500) << "frame " << frames << " first at " << d.first;
                    EXPECT_LE(d.offEdges, screen / 2000) << "frame " << frames;
                } else {
                    EXPECT_EQ(d.pixels, 0) << "frame " << frames << " first at " << d.first << ", "
                                           << redrawn << " pixels redrawn";
                }
                ++frames;
            }
            EXPECT_GT(fromDamage, frames / 2) << "of " << frames << " frames";
        }
}
