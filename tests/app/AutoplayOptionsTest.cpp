/*
 * Checks how the command line parser treats --autoplay. A good value becomes a pair of first and
 * last level id, while a bad value or combination is thrown as a ProgramOptionError whose text is
 * compared whole. Nothing is played: each case is one call of ParseProgramOptions on a list of
 * arguments.
 */
#include "scenes/ProgramOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Vantor::Quiltor {
namespace {

using Args = std::vector<std::string>;

TEST(AutoplayOptions, ALevelRangeReplacesTheScript) {
    const ProgramOptions range =
        ParseProgramOptions({"--headless", "--autoplay", "1-30", "--screenshots", "shots"});
    EXPECT_EQ(range.autoplay, (std::pair{1, 30}));
    EXPECT_EQ(range.screenshots, "shots");
    // The headless run is accepted with no --script, so the level range serves as its input.
    EXPECT_TRUE(range.script.empty());
    // One id plays that level alone.
    EXPECT_EQ(ParseProgramOptions({"--headless", "--autoplay=7"}).autoplay, (std::pair{7, 7}));
}

TEST(AutoplayOptions, FaultsAreNamedInOneLine) {
    // Each row breaks one rule: 0-3 starts below 1, 5-3 runs backwards, 1- has no end.
    const struct {
        Args args;
        std::string message;
    } cases[] = {
        {{"--autoplay", "1-3"}, "--autoplay works only with --headless"},
        {{"--headless", "--autoplay", "0-3"},
         "--autoplay: expected FROM-TO, level ids from 1 such as 1-30, found \"0-3\""},
        {{"--headless", "--autoplay", "5-3"},
         "--autoplay: expected FROM-TO, level ids from 1 such as 1-30, found \"5-3\""},
        {{"--headless", "--autoplay", "1-"},
         "--autoplay: expected FROM-TO, level ids from 1 such as 1-30, found \"1-\""},
        {{"--headless", "--autoplay", "1-3", "--script", "s.txt"},
         "--autoplay and --script do not go together"},
        {{"--headless", "--autoplay", "1-3", "--level", "2"},
         "--autoplay starts from the map, not with --level, --level-file, --level-code or "
         "--constructor"},
        {{"--headless", "--script", "s.txt", "--screenshots", "shots"},
         "--screenshots works only with --autoplay"},
    };
    for (const auto& c : cases) {
        try {
            ParseProgramOptions(c.args);
            // Reached only when the parser did not throw; without it an accepted fault would pass
            // unnoticed.
            ADD_FAILURE() << "accepted " << c.args.back();
        } catch (const ProgramOptionError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

} // namespace
} // namespace Vantor::Quiltor
