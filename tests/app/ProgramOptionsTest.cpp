/*
 * Checks the command line parser by itself, without starting the game. Good argument lists are
 * parsed and the resulting fields compared; bad ones must throw a ProgramOptionError with exactly
 * the expected text. The fault table also fixes which options need or exclude each other.
 */
#include "scenes/ProgramOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vantor::Quiltor {
namespace {

using Args = std::vector<std::string>;

TEST(ProgramOptions, NoArgumentsStartTheMapInAWindow) {
    // Compares the whole struct, so an empty command line must leave every compared field at its
    // default.
    EXPECT_EQ(ParseProgramOptions({}), ProgramOptions{});
}

TEST(ProgramOptions, EveryOptionReachesItsField) {
    // Mixes the two ways to give a value, "--level 12" and "--assets=data". The headless options
    // need a second call because --record and --headless exclude each other.
    const ProgramOptions window =
        ParseProgramOptions({"--level", "12", "--prefs", "p.db", "--assets=data", "--size",
                             "720x1280", "--record", "r.txt", "--frames", "30"});
    EXPECT_EQ(window.level, 12);
    EXPECT_EQ(window.prefs, "p.db");
    EXPECT_EQ(window.assets, "data");
    EXPECT_EQ(window.width, 720);
    EXPECT_EQ(window.height, 1280);
    EXPECT_EQ(window.record, "r.txt");
    EXPECT_EQ(window.frames, 30);
    EXPECT_FALSE(window.headless);

    const ProgramOptions headless =
        ParseProgramOptions({"--headless", "--script", "play.txt", "--frame-time=0.5"});
    EXPECT_TRUE(headless.headless);
    EXPECT_EQ(headless.script, "play.txt");
    EXPECT_FLOAT_EQ(headless.frameTime, 0.5f);

    EXPECT_TRUE(ParseProgramOptions({"--help"}).help);
    EXPECT_TRUE(ParseProgramOptions({"--version"}).version);
    // Asking for help never fails on what else is on the line.
    EXPECT_TRUE(ParseProgramOptions({"--headless", "--help"}).help);
}

TEST(ProgramOptions, FaultsAreNamedInOneLine) {
    struct Case {
        Args args;
        std::string message;
    };
    // Some values catch easy slips in number parsing: 7b has a valid start, 99999999999 does not
    // fit a 32-bit int, and nan compares false with both bounds, so a test for "too small or too
    // large" would let it through.
    const std::vector<Case> cases{
        {{"--fast"}, "unknown option \"--fast\""},
        {{"-x"}, "unknown option \"-x\""},
        {{"level"}, "unexpected argument \"level\""},
        {{"--level"}, "--level needs a value"},
        {{"--prefs="}, "--prefs needs a value"},
        {{"--level", "0"}, "--level: expected a level number from 1, found \"0\""},
        {{"--level", "7b"}, "--level: expected a level number from 1, found \"7b\""},
        {{"--level", "99999999999"},
         "--level: expected a level number from 1, found \"99999999999\""},
        {{"--level", "1", "--level", "2"}, "--level is given twice"},
        {{"--size", "540"},
         "--size: expected WIDTHxHEIGHT in pixels such as 540x960, found \"540\""},
        {{"--size", "0x960"},
         "--size: expected WIDTHxHEIGHT in pixels such as 540x960, found \"0x960\""},
        {{"--headless", "--script", "s", "--frame-time", "0"},
         "--frame-time: expected seconds per frame above 0 and at most 1, found \"0\""},
        {{"--headless", "--script", "s", "--frame-time", "nan"},
         "--frame-time: expected seconds per frame above 0 and at most 1, found \"nan\""},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--headless"}, "--headless needs --script FILE, the input to play"},
        {{"--script", "s"}, "--script works only with --headless"},
        {{"--frame-time", "0.1"}, "--frame-time works only with --headless"},
        {{"--headless", "--script", "s", "--record", "r"},
         "--record is for the window; the script is the input of --headless"},
    };
    for (const Case& c : cases) {
        // The whole line is joined for the failure text, since the last argument alone can be
        // ambiguous: two rows end in "0".
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        try {
            ParseProgramOptions(c.args);
            ADD_FAILURE() << "accepted: " << joined;
        } catch (const ProgramOptionError& e) {
            // The expected side is a std::string, so this compares the text and not two pointers.
            EXPECT_EQ(e.what(), c.message) << joined;
        }
    }
}

} // namespace
} // namespace Vantor::Quiltor
