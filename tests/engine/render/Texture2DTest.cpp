#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Engine;

namespace {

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
        target.CopyPixels(source, 2, 1, 3, 2, 1, 2);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool inBlock = x >= 1 && x < 4 && y >= 2 && y < 4;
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
    EXPECT_THROW(target.CopyPixels(source, 2, 0, 3, 1, 0, 0), std::invalid_argument);
    EXPECT_THROW(target.CopyPixels(source, 0, 0, 2, 2, 3, 0), std::invalid_argument);
    EXPECT_THROW(target.CopyPixels(source, -1, 0, 2, 2, 0, 0), std::invalid_argument);
    EXPECT_THROW(rgba.CopyPixels(source, 0, 0, 1, 1, 0, 0), std::invalid_argument);
    EXPECT_NO_THROW(target.CopyPixels(source, 0, 0, 4, 4, 0, 0));
}
