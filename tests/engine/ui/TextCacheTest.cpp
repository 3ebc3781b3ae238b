#include "engine/render/HeadlessScene.h"

#include "engine/render/Fonts.h"
#include "engine/render/GraphicsDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

using namespace Engine;
using QuiltorTest::HeadlessScene;

TEST(TextCache, KeepsOneTexturePerTextAndSizeAndDropsTheLeastRecent) {
    HeadlessScene s(32, 32, [](Scene&) {});
    TextCache& cache = s.host->Device().Texts();
    const auto first = cache.Get("Time:00:00:01", 30);
    ASSERT_NE(first.texture, nullptr);
    EXPECT_GT(first.width, first.height);
    EXPECT_EQ(cache.Get("Time:00:00:01", 30).texture, first.texture);
    const auto bigger = cache.Get("Time:00:00:01", 60);
    EXPECT_NE(bigger.texture, first.texture);
    EXPECT_GT(bigger.height, first.height);
    EXPECT_EQ(cache.Get("", 30).texture, nullptr);
    // Far too large for the font: drawn as nothing instead of failing the frame.
    EXPECT_EQ(cache.Get("H", 100000).texture, nullptr);
    EXPECT_NE(cache.Get("H", 30).texture, nullptr);

    // A label changing every second must not grow the cache without end; the
    // one kept in use survives.
    for (int i = 0; i < 400; ++i) {
        cache.Get("Time:" + std::to_string(i), 30);
        cache.Get("Time:00:00:01", 30);
    }
    EXPECT_LE(cache.Size(), TextCache::Capacity);
    EXPECT_EQ(cache.Get("Time:00:00:01", 30).texture, first.texture);
}

TEST(Fonts, SansFontIsFoundOrTheOverrideIsChecked) {
    const auto font = FindSansFont();
    EXPECT_TRUE(std::filesystem::is_regular_file(font)) << font;

    setenv("QUILTOR_FONT", "/nonexistent/font.ttf", 1);
    try {
        FindSansFont();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/font.ttf"), std::string::npos);
    }
    unsetenv("QUILTOR_FONT");
}

// The window starts the look-up before its display; what it hands over is what
// looking up at once finds, errors included, and a changed QUILTOR_FONT wins.
TEST(Fonts, ALookUpStartedEarlyAnswersAsOneMadeAtOnce) {
    const auto atOnce = FindSansFont();
    StartFindingSansFont();
    EXPECT_EQ(FindSansFont(), atOnce);

    const auto thrownFor = [](const char* start, const char* find) {
        if (start != nullptr)
            setenv("QUILTOR_FONT", start, 1);
        StartFindingSansFont();
        setenv("QUILTOR_FONT", find, 1);
        std::string error;
        try {
            FindSansFont();
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        unsetenv("QUILTOR_FONT");
        return error;
    };
    // Missing when the look-up starts and when it is taken: its own error.
    EXPECT_NE(thrownFor("/nonexistent/early.ttf", "/nonexistent/early.ttf").find("early.ttf"),
              std::string::npos);
    // Set after the start: the file named now is the one looked for.
    EXPECT_NE(thrownFor(nullptr, "/nonexistent/late.ttf").find("late.ttf"), std::string::npos);
    EXPECT_EQ(FindSansFont(), atOnce);
}
