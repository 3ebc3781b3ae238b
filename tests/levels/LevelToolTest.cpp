/*
 * Runs the level command-line tool in process, handing LevelTool::Run an argument list and string
 * streams, then compares the exit status and the exact text on each stream. Three statuses are
 * told apart: success, faulty content and wrong usage. Tests that need authored levels build a
 * small assets folder of their own and pass it with --assets, while one test encodes a level from
 * the source tree. Much of the expected text is compared literally, so rewording a message or
 * changing the board layout means changing these tests too.
 */
#include "LevelTool.h"

#include "support/TempFolder.h"

#include "levels/LevelFile.h"
#include "levels/LevelsListFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Vantor::Quiltor;
namespace fs = std::filesystem;

namespace {

// What one run leaves behind: the returned status and the full text of both streams.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Calls without --assets hand the tool "/none", a path that normally does not exist, so commands
// that succeed this way do not depend on an assets folder.
Outcome RunTool(const std::vector<std::string>& arguments, const fs::path& assets = "/none") {
    std::ostringstream out;
    std::ostringstream err;
    const int status = LevelTool::Run(arguments, out, err, assets);
    return {status, out.str(), err.str()};
}

// An assets folder with one authored level: a 3 x 2 hexagon board with a wall,
// a hole and one unassigned cell, which figure 1's seed takes.
class LevelToolAssets : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so a test may rewrite the list or add levels without
    // affecting the others. The Levels folder has to exist before the level file is written into
    // it.
    void SetUp() override {
        assets = folder.Path();
        fs::create_directories(assets / "Levels");
        Level level;
        // Build works out the 3 x 2 size from the largest X and Y (2 and 1) and the two figures
        // from the highest index. In the fifth cell, active with index 0 means the cell is
        // playable but belongs to no figure yet.
        level.Build("Bridge",
                    {{0, 0, ConstructorMode::active, 1},
                     {1, 0, ConstructorMode::active, 1},
                     {2, 0, ConstructorMode::wall, 0},
                     {0, 1, ConstructorMode::normal, 0},
                     {1, 1, ConstructorMode::active, 0},
                     {2, 1, ConstructorMode::active, 2}},
                    GameMode::Hexagon, 7, Level::DefaultBackgroundColor, Engine::Color::White(),
                    {Engine::Color(1, 0, 0), Engine::Color(0, 0, 1)});
        WriteLevelFile(assets / "Levels" / "Bridge.json", level);
        WriteLevelsListFile(assets / "LevelsList.json", {"Bridge.json"});
    }
    TempFolder folder{"quiltor-levels-tool"};
    fs::path assets;
};

} // namespace

TEST(LevelTool, ShowsGeneratedLevelTwo) {
    // The whole output is fixed: a header, then one line of cells per row. A change in the
    // generator's sequence of draws would show here even if size, mode and figure count stayed the
    // same.
    const Outcome o = RunTool({"show", "--generated", "2"});
    EXPECT_EQ(o.status, LevelTool::ExitOk);
    EXPECT_EQ(o.out, "generated level 2: \"Generated 2\" Square 4x4, 4 figures, seed 2\n"
                     "2 2 2 4\n"
                     "3 # 4 4\n"
                     "# 3 1 1\n"
                     "3 1 1 #\n");
    EXPECT_EQ(o.err, "");
}

TEST_F(LevelToolAssets, ShowsAuthoredAndInterleavedGeneratedLevelsById) {
    const Outcome authored = RunTool({"--assets", assets.string(), "show", "1"});
    EXPECT_EQ(authored.status, LevelTool::ExitOk) << authored.err;
    // Rows are printed with the highest Y first. The top line is Y = 1: the hole as a dot, the
    // unassigned cell filled with 1, then figure 2. The line below is Y = 0, with the wall as #.
    EXPECT_EQ(authored.out, "level 1: \"Bridge\" Hexagon 3x2, 2 figures, seed 7\n"
                            ". 1 2\n"
                            "1 1 #\n");

    // Id 3 is generated level 1, whatever the assets folder holds.
    const Outcome generated = RunTool({"show", "3", "--assets", assets.string()});
    // The same board requested directly by its generated number, without any assets folder.
    const Outcome direct = RunTool({"show", "--generated", "1"});
    ASSERT_EQ(generated.status, LevelTool::ExitOk) << generated.err;
    // The headers differ ("level 3" against "generated level 1"), so the comparison starts at the
    // first line break and covers the board alone.
    EXPECT_EQ(generated.out.substr(generated.out.find('\n')),
              direct.out.substr(direct.out.find('\n')));
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(generated.out.rfind("level 3: \"Generated 1\"", 0), 0u) << generated.out;

    // One authored level and 1000 generated ones.
    EXPECT_EQ(RunTool({"--assets", assets.string(), "show", "1001"}).status, LevelTool::ExitOk);
    const Outcome past = RunTool({"--assets", assets.string(), "show", "1002"});
    EXPECT_EQ(past.status, LevelTool::ExitUsage);
    EXPECT_EQ(past.err, "quiltor-levels: level id 1002 is outside 1..1001\n");
}

TEST_F(LevelToolAssets, CheckReportsEachFaultOnItsOwnLine) {
    const fs::path good = assets / "Levels" / "Bridge.json";
    const fs::path bad = assets / "Levels" / "Bad.json";
    // Two faults: a cell X of the wrong type and no figure colours.
    std::ofstream(bad) << R"({"isGenerated": false, "SizeX": 1, "SizeY": 1, "Name": "B",
        "GameMode": 0, "Seed": 0, "FigureCount": 1,
        "BackgroundColor": {"r": 0, "g": 0, "b": 0, "a": 1},
        "WinFillColor": {"r": 1, "g": 1, "b": 1, "a": 1},
        "LevelCells": [{"X": "zero", "Y": 0, "Mode": 1, "FigureIndex": 1}],
        "FigureColors": []})";
    // The number of faults is taken from CheckLevelFile instead of being written down, so the tool
    // is held to reporting exactly what the library finds. The stream above was a temporary,
    // closed at the end of its statement, so the file is complete by now.
    const auto expectedFaults = CheckLevelFile(bad);
    ASSERT_GE(expectedFaults.size(), 2u);

    const Outcome clean = RunTool({"check", good.string()});
    EXPECT_EQ(clean.status, LevelTool::ExitOk);
    EXPECT_EQ(clean.out, "");

    // One faulty file decides the status of the whole run, while the good one adds no line: every
    // line must begin with the path of the bad file.
    const Outcome faulty = RunTool({"check", good.string(), bad.string()});
    EXPECT_EQ(faulty.status, LevelTool::ExitFaulty);
    std::istringstream lines(faulty.out);
    std::string line;
    std::size_t count = 0;
    while (std::getline(lines, line)) {
        EXPECT_EQ(line.rfind(bad.string(), 0), 0u) << line;
        ++count;
    }
    EXPECT_EQ(count, expectedFaults.size());

    // Without files it checks the list and every level it names.
    EXPECT_EQ(RunTool({"--assets", assets.string(), "check"}).status, LevelTool::ExitOk);

    // Figures too alike in colour are a warning, not a fault.
    Level twins = ReadLevelFile(good);
    // Two reds that differ by just 0.02 in two channels. Everything else is copied from the good
    // level, so the colours are the sole cause of the warning.
    twins.FigureColors = {Engine::Color(1, 0, 0), Engine::Color(0.98f, 0.02f, 0.0f)};
    const fs::path alike = assets / "Levels" / "Alike.json";
    WriteLevelFile(alike, twins);
    const Outcome warned = RunTool({"check", alike.string()});
    EXPECT_EQ(warned.status, LevelTool::ExitOk);
    EXPECT_EQ(warned.out.rfind("warning: " + alike.string() + ": FigureColors: figures 1 and 2", 0),
              0u)
        << warned.out;
    // A warning is also printed when the level is reached through the list, and the status still
    // stays at success.
    WriteLevelsListFile(assets / "LevelsList.json", {"Bridge.json", "Alike.json"});
    const Outcome listed = RunTool({"--assets", assets.string(), "check"});
    EXPECT_EQ(listed.status, LevelTool::ExitOk);
    EXPECT_NE(listed.out.find("warning: "), std::string::npos);
    // Bad.json has been in the Levels folder since the start, yet the earlier check of the list
    // succeeded. It counts from the moment the list names it.
    WriteLevelsListFile(assets / "LevelsList.json", {"Bridge.json", "Bad.json"});
    EXPECT_EQ(RunTool({"--assets", assets.string(), "check"}).status, LevelTool::ExitFaulty);
}

TEST(LevelTool, BadCommandLinesGiveOneLineAndStatusTwo) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // A number must use up its whole argument, so "12abc" is refused instead of read as 12, and
    // 99999999999, too large for 32 bits, is a bad number and not a wrapped one. "-1" is read as a
    // number and then found out of range, not taken for an option.
    const std::vector<Case> cases{
        {{}, "no command; try --help"},
        {{"open", "1"}, "unknown command \"open\"; try --help"},
        {{"show", "two"}, "bad number for the level id: \"two\""},
        {{"show", "12abc"}, "bad number for the level id: \"12abc\""},
        {{"show", "99999999999"}, "bad number for the level id: \"99999999999\""},
        {{"show", "--generated", "1000"}, "generated level 1000 is outside 0..999"},
        {{"show", "--generated", "-1"}, "generated level -1 is outside 0..999"},
        {{"show"}, "show takes one level id, or --generated and a number"},
        {{"--verbose", "show", "1"}, "unknown option \"--verbose\""},
        {{"show", "1", "--assets"}, "--assets needs a folder"},
    };
    for (const Case& c : cases) {
        // Errors go to the error stream as one prefixed line, and standard output stays empty so
        // that a script reading it gets nothing misleading.
        const Outcome o = RunTool(c.arguments);
        EXPECT_EQ(o.status, LevelTool::ExitUsage) << c.message;
        EXPECT_EQ(o.err, "quiltor-levels: " + c.message + "\n");
        EXPECT_EQ(o.out, "");
    }
}

TEST(LevelTool, IdsOutsideTheListAndUnreadableAssets) {
    const TempFolder folder("quiltor-levels-empty");
    const fs::path& empty = folder.Path();
    // An empty list is valid and leaves just the 1000 generated levels, hence the range 1..1000 in
    // the messages. 0 and 1001 are the nearest ids outside it.
    WriteLevelsListFile(empty / "LevelsList.json", {});
    for (const char* id : {"0", "-5", "1001"}) {
        const Outcome o = RunTool({"--assets", empty.string(), "show", id});
        EXPECT_EQ(o.status, LevelTool::ExitUsage) << id;
        EXPECT_EQ(o.err, std::string("quiltor-levels: level id ") + id + " is outside 1..1000\n");
    }
    // A folder without a list is a fault of the content; no folder at all is
    // a fault of the command.
    fs::create_directory(empty / "bare");
    const Outcome bare = RunTool({"--assets", (empty / "bare").string(), "show", "1"});
    EXPECT_EQ(bare.status, LevelTool::ExitFaulty);
    EXPECT_NE(bare.err.find("LevelsList.json"), std::string::npos) << bare.err;
    // Deliberately not created, unlike the bare folder above, which exists but has no list.
    const fs::path nowhere = empty / "nowhere";
    const Outcome missing = RunTool({"--assets", nowhere.string(), "show", "1"});
    EXPECT_EQ(missing.status, LevelTool::ExitUsage);
    EXPECT_EQ(missing.err, "quiltor-levels: asset folder \"" + nowhere.string() + "\" not found\n");
}

TEST(LevelTool, HelpNamesEveryCommand) {
    const Outcome o = RunTool({"--help"});
    EXPECT_EQ(o.status, LevelTool::ExitOk);
    // Looks for the usage fragments alone, so the wording around them can change freely.
    for (const char* word :
         {"show ID", "show --generated N", "check", "encode FILE", "decode CODE", "--assets DIR"})
        EXPECT_NE(o.out.find(word), std::string::npos) << word;
}

// encode prints one line; decode turns it back into the same level file, on
// stdout or into --out; a damaged code is one line and status 1.
TEST(LevelTool, EncodesAndDecodesLevelCodes) {
    TempFolder folder;
    // QUILTOR_SOURCE_DIR has to be defined by the build and point at the source tree.
    const fs::path apple = fs::path(QUILTOR_SOURCE_DIR) / "assets" / "Levels" / "Apple.json";
    const Outcome encoded = RunTool({"encode", apple.string()});
    ASSERT_EQ(encoded.status, LevelTool::ExitOk) << encoded.err;
    // The first line break must also be the last character, so the code fills exactly one line. It
    // is cut off below because the code is passed on as an argument.
    ASSERT_EQ(encoded.out.find('\n'), encoded.out.size() - 1);
    const std::string code = encoded.out.substr(0, encoded.out.size() - 1);

    // Compares with the level written out again, not with the bytes of the file, so the spacing of
    // Apple.json does not matter.
    const std::string expected = LevelToJson(ReadLevelFile(apple));
    const Outcome printed = RunTool({"decode", code});
    EXPECT_EQ(printed.status, LevelTool::ExitOk) << printed.err;
    EXPECT_EQ(printed.out, expected);
    const fs::path out = folder / "Apple again.json";
    EXPECT_EQ(RunTool({"decode", code, "--out", out.string()}).status, LevelTool::ExitOk);
    EXPECT_EQ(LevelToJson(ReadLevelFile(out)), expected);

    std::string damaged = code;
    // Replaces one letter in the middle and keeps the length. Choosing B where an A already stands
    // guarantees that the code really changes.
    damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
    const Outcome refused = RunTool({"decode", damaged});
    EXPECT_EQ(refused.status, LevelTool::ExitFaulty);
    EXPECT_EQ(refused.err, "quiltor-levels: level code: its checksum does not match (a letter "
                           "changed, or the code is cut off)\n");
    // Each command needs exactly one input here: no code, two codes or no file are usage errors,
    // unlike the damaged code above, which is faulty content.
    EXPECT_EQ(RunTool({"decode"}).status, LevelTool::ExitUsage);
    EXPECT_EQ(RunTool({"decode", code, code}).status, LevelTool::ExitUsage);
    EXPECT_EQ(RunTool({"encode"}).status, LevelTool::ExitUsage);
}
