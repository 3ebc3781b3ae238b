/*
 * Tests reading, checking and writing level files. A small valid JSON level is the usual base:
 * tests change a field or damage the text, then compare the lines from CheckLevel with the one
 * error that ParseLevel throws. Later tests send levels through LevelToJson and back, and write
 * real files in a temporary folder, once from a second process, to show that a file is replaced as
 * a whole. The permission checks and the fork need a POSIX system.
 */
#include "levels/LevelFile.h"
#include "model/SeededRandom.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Vantor::Quiltor;
using nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
namespace fs = std::filesystem;

namespace {

// A sound 3 x 2 square board: figure 1 and 2 have a cell each, two cells are
// left to growth, one wall and one position outside the board.
json SmallLevel() {
    // Parsed anew on each call, so a test can change its document without touching the one another
    // test gets.
    return json::parse(R"({
      "isGenerated": false, "SizeX": 3, "SizeY": 2, "Name": "Small", "GameMode": 0,
      "Seed": 5, "FigureCount": 2,
      "BackgroundColor": {"r": 0.2, "g": 0.2, "b": 0.2, "a": 1},
      "WinFillColor": {"r": 1, "g": 1, "b": 1, "a": 1},
      "LevelCells": [
        {"X": 0, "Y": 0, "Mode": 1, "FigureIndex": 1},
        {"X": 1, "Y": 0, "Mode": 1, "FigureIndex": 0},
        {"X": 2, "Y": 0, "Mode": 2, "FigureIndex": 0},
        {"X": 0, "Y": 1, "Mode": 1, "FigureIndex": 2},
        {"X": 1, "Y": 1, "Mode": 1, "FigureIndex": 0},
        {"X": 2, "Y": 1, "Mode": 0, "FigureIndex": 0}],
      "FigureColors": [{"r": 1, "g": 0, "b": 0, "a": 1}, {"r": 0, "g": 0, "b": 1, "a": 1}]
    })");
}

TEST(LevelFile, ReadsASoundLevel) {
    const Level level = ParseLevel(SmallLevel().dump(), "small.json");
    EXPECT_FALSE(level.isGenerated);
    EXPECT_EQ(level.SizeX, 3);
    EXPECT_EQ(level.SizeY, 2);
    EXPECT_EQ(level.Name, "Small");
    EXPECT_EQ(level.Seed, 5);
    EXPECT_EQ(level.FigureCount, 2);
    EXPECT_EQ(level.BackgroundColor, Engine::Color(0.2f, 0.2f, 0.2f, 1.0f));
    ASSERT_EQ(level.LevelCells.size(), 6u);
    EXPECT_EQ(level.LevelCells[2], (LevelCell{2, 0, ConstructorMode::wall, 0}));
    EXPECT_EQ(level.FigureColors.at(1), Engine::Color(0, 0, 1, 1));
    // An empty list here and a returned level above are the same verdict; the two functions must
    // not disagree about a text.
    EXPECT_TRUE(CheckLevel(SmallLevel().dump(), "small.json").empty());
}

// One change to the small level and the line it must give.
struct FaultCase {
    std::string pointer;
    std::optional<json> value; // nothing: the field is removed
    std::string line;
};

// Sets the field the pointer names or, without a value, removes it. Removal goes through the
// parent, because an array erases by index and an object by key: "/LevelCells/5" erases element 5
// of the array, while "/Seed" has the whole document as its parent and erases the key Seed.
void Apply(json& document, const FaultCase& change) {
    const json::json_pointer pointer(change.pointer);
    if (change.value) {
        document[pointer] = *change.value;
        return;
    }
    json& parent = document[pointer.parent_pointer()];
    if (parent.is_array())
        parent.erase(std::stoul(pointer.back()));
    else
        parent.erase(pointer.back());
}

class LevelFileFault : public testing::TestWithParam<FaultCase> {};

TEST_P(LevelFileFault, GivesOneLineNamingFileFieldAndFault) {
    json document = SmallLevel();
    Apply(document, GetParam());
    const std::string text = document.dump();
    try {
        ParseLevel(text, "bad.json");
        FAIL() << "no fault found";
    } catch (const LevelFileError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().line);
    }
    // One change can cause several faults, so only the first line is compared, and it has to be
    // the one ParseLevel threw. Moving the X of a cell off the board, for example, also leaves its
    // old position without an entry.
    const auto faults = CheckLevel(text, "bad.json");
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults.front(), GetParam().line);
}

const std::string modeFault = " is not a cell mode (0 normal, 1 active, 2 wall)";

// Some lines follow from counting. A SizeY of 3 adds (0, 2), (1, 2) and (2, 2) without entries:
// one is named and 2 more are counted. With a FigureCount of 5, figures 1 and 2 are seeded first
// although they have cells, which uses up both free cells, so figure 3 is the first to get none.
// Thirteen entries are one more than twice 3 x 2. The name with a zero byte is given its length of
// 3, because a plain literal would end at that byte.
INSTANTIATE_TEST_SUITE_P(
    Faults, LevelFileFault,
    testing::Values(
        FaultCase{"/LevelCells/4/X", 3,
                  "bad.json: /LevelCells/4/X: 3 is outside the board (0 to 2)"},
        FaultCase{"/LevelCells/1/Y", -1,
                  "bad.json: /LevelCells/1/Y: -1 is outside the board (0 to 1)"},
        FaultCase{"/LevelCells/5", std::nullopt,
                  "bad.json: /LevelCells: no cell names position X 2, Y 1"},
        FaultCase{"/SizeY", 3,
                  "bad.json: /LevelCells: no cell names position X 0, Y 2 (and 2 more)"},
        FaultCase{"/LevelCells/0/FigureIndex", 3,
                  "bad.json: /LevelCells/0/FigureIndex: 3 is outside 0 to FigureCount (2)"},
        FaultCase{"/LevelCells/2/FigureIndex", -1,
                  "bad.json: /LevelCells/2/FigureIndex: -1 is outside 0 to FigureCount (2)"},
        // On a playable cell, which the figure count check goes on to look at.
        FaultCase{"/LevelCells/3/FigureIndex", -1,
                  "bad.json: /LevelCells/3/FigureIndex: -1 is outside 0 to FigureCount (2)"},
        FaultCase{"/LevelCells/2/Mode", 5, "bad.json: /LevelCells/2/Mode: 5" + modeFault},
        FaultCase{"/FigureCount", 9, "bad.json: /FigureCount: 9 figures, at most 8 are supported"},
        FaultCase{
            "/FigureCount", 0,
            "bad.json: /FigureCount: the level has no figure (0), so it could never be solved"},
        FaultCase{"/FigureCount", 5,
                  "bad.json: /FigureCount: figure 3 can get no cell: it has none of its own and "
                  "only 2 unassigned playable cells are left to seed figures"},
        FaultCase{"/FigureColors", json::array(),
                  "bad.json: /FigureColors: must not be empty: figures take their colours from it"},
        FaultCase{"/FigureColors/1/g", std::nullopt, "bad.json: /FigureColors/1/g: missing field"},
        FaultCase{"/Seed", std::nullopt, "bad.json: /Seed: missing field"},
        FaultCase{"/LevelCells", std::nullopt, "bad.json: /LevelCells: missing field"},
        FaultCase{"/LevelCells/3/FigureIndex", std::nullopt,
                  "bad.json: /LevelCells/3/FigureIndex: missing field"},
        FaultCase{"/SizeX", "3", "bad.json: /SizeX: expected an integer, found a string"},
        FaultCase{"/SizeX", 0, "bad.json: /SizeX: must be at least 1, found 0"},
        FaultCase{"/SizeY", 4294967296LL,
                  "bad.json: /SizeY: 4294967296 does not fit a 32-bit integer"},
        FaultCase{"/LevelCells/1/Y", 0.5,
                  "bad.json: /LevelCells/1/Y: expected an integer, found a fractional number"},
        FaultCase{"/isGenerated", 1,
                  "bad.json: /isGenerated: expected true or false, found an integer"},
        FaultCase{"/Name", nullptr, "bad.json: /Name: expected a string, found null"},
        FaultCase{"/Name", "Sm\x1b[2Jall", "bad.json: /Name: holds the control character U+001B"},
        FaultCase{"/Name", std::string("a\0b", 3),
                  "bad.json: /Name: holds the control character U+0000"},
        FaultCase{"/Name", "two\nlines", "bad.json: /Name: holds the control character U+000A"},
        FaultCase{"/BackgroundColor/r", -0.5,
                  "bad.json: /BackgroundColor/r: a colour component lies in 0 to 1, found -0.5"},
        FaultCase{"/FigureColors/1/a", 1.5,
                  "bad.json: /FigureColors/1/a: a colour component lies in 0 to 1, found 1.5"},
        FaultCase{"/LevelCells",
                  json(13, json{{"X", 0}, {"Y", 0}, {"Mode", 1}, {"FigureIndex", 1}}),
                  "bad.json: /LevelCells: 13 entries, more than twice the 3 x 2 positions of the "
                  "board"},
        FaultCase{"/BackgroundColor/g", "x",
                  "bad.json: /BackgroundColor/g: expected a number, found a string"},
        FaultCase{"/WinFillColor", json::array({1, 1, 1, 1}),
                  "bad.json: /WinFillColor: expected an object, found an array"},
        FaultCase{"/LevelCells/3", "cell",
                  "bad.json: /LevelCells/3: expected an object, found a string"},
        FaultCase{"/FigureColors", json::object(),
                  "bad.json: /FigureColors: expected an array, found an object"}));

TEST(LevelFile, CollectsEveryFaultOfAFile) {
    json document = SmallLevel();
    document["Seed"] = "five";
    // This entry was the only one for (1, 1), so moving it gives two faults: the value itself and
    // the gap it leaves.
    document["LevelCells"][4]["X"] = 7;
    document["LevelCells"][0]["FigureIndex"] = 4;
    // The order is part of the check: single fields come first, then the cells in list order, and
    // positions without an entry last. ElementsAre also fails on an additional line.
    EXPECT_THAT(
        CheckLevel(document.dump(), "many.json"),
        ElementsAre("many.json: /Seed: expected an integer, found a string",
                    "many.json: /LevelCells/0/FigureIndex: 4 is outside 0 to FigureCount (2)",
                    "many.json: /LevelCells/4/X: 7 is outside the board (0 to 2)",
                    "many.json: /LevelCells: no cell names position X 1, Y 1"));
}

TEST(LevelFile, TextThatIsNoLevelObjectGivesOneLine) {
    // A parser that calls itself for each bracket could run out of stack on nesting this deep, so
    // this must end as an ordinary fault.
    const std::string deep(100000, '[');
    const std::pair<std::string, std::string> cases[] = {
        {"", "text.json: not valid JSON: "},
        {"{\"SizeX\": 3,", "text.json: not valid JSON: "},
        {deep, "text.json: not valid JSON: "},
        // A number past a double is refused by the parser with an error of its own.
        {"{\"SizeX\": 1e999}", "text.json: not valid JSON: number overflow parsing '1e999'"},
        {"[1, 2]", "text.json: expected an object, found an array"},
        {"\"level\"", "text.json: expected an object, found a string"},
    };
    for (const auto& [text, line] : cases) {
        const auto faults = CheckLevel(text, "text.json");
        ASSERT_EQ(faults.size(), 1u) << text.substr(0, 20);
        // Only the start is compared, as the JSON library's own description follows in several of
        // the cases.
        EXPECT_THAT(faults[0], StartsWith(line));
        EXPECT_EQ(faults[0].find('\n'), std::string::npos);
        // The JSON library's exceptions must not get through: callers catch LevelFileError, also
        // for text that cannot be parsed.
        EXPECT_THROW(ParseLevel(text, "text.json"), LevelFileError);
    }
}

TEST(LevelFile, DamagedTextNeverGetsPastTheChecks) {
    const std::string sound = SmallLevel().dump();
    // The seed is fixed, so a round that fails comes up again in the next run.
    SeededRandom random(2024);
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text = sound;
        // One to four edits a round. Each removes at most one byte, so the text cannot become
        // empty and the position drawn below always has a range to choose from.
        for (int edits = random.Next(4) + 1; edits > 0; --edits) {
            const auto at = static_cast<std::size_t>(random.Next(static_cast<int>(text.size())));
            // Digits, JSON punctuation and the exponent letters often leave text that still parses
            // but means something else. The byte 0x80 is not valid UTF-8 on its own. The
            // terminating zero is left out of the draw by the - 1.
            const char bytes[] = "0123456789-.,:[]{}\"eE \x80";
            const char byte = bytes[random.Next(sizeof bytes - 1)];
            switch (random.Next(3)) {
            case 0:
                text[at] = byte;
                break;
            case 1:
                text.insert(at, 1, byte);
                break;
            default:
                text.erase(at, 1);
            }
        }
        const auto faults = CheckLevel(text, "m.json");
        for (const auto& line : faults) {
            // Even for damaged bytes a fault stays on one line and starts with the file name.
            ASSERT_THAT(line, StartsWith("m.json: "));
            ASSERT_EQ(line.find('\n'), std::string::npos) << line;
        }
        try {
            const Level level = ParseLevel(text, "m.json");
            // Both directions are checked: an accepted level must have no faults, and in the catch
            // branch a refused one must have the same first fault.
            ASSERT_TRUE(faults.empty()) << faults.front();
            // Whatever is accepted keeps the board's invariants.
            for (const auto& cell : level.LevelCells) {
                ASSERT_TRUE(cell.X >= 0 && cell.X < level.SizeX && cell.Y >= 0 &&
                            cell.Y < level.SizeY);
                ASSERT_TRUE(cell.FigureIndex >= 0 && cell.FigureIndex <= level.FigureCount);
            }
            ASSERT_TRUE(level.FigureCount >= 1 && level.FigureCount <= 8);
        } catch (const LevelFileError& error) {
            ASSERT_FALSE(faults.empty());
            ASSERT_EQ(faults.front(), error.what());
            ++refused;
        }
    }
    // Keeps the test from passing idly: more than 1000 of the 3000 rounds must be refused, so the
    // comparison in the catch branch has really run.
    EXPECT_GT(refused, 1000);
}

TEST(LevelFile, AHugeStatedSizeIsReportedWithoutWalkingIt) {
    json document = SmallLevel();
    // Two thousand million still fits a signed 32-bit integer, so the size limit has to stop it,
    // not the number check. The result holds no line about positions without an entry, which shows
    // that the search for them is skipped; it would have to visit 4 x 10^18 positions.
    document["SizeX"] = 2000000000;
    document["SizeY"] = 2000000000;
    EXPECT_THAT(CheckLevel(document.dump(), "huge.json"),
                ElementsAre("huge.json: /SizeX: 2000000000 is larger than 32, the largest side "
                            "of an authored board",
                            "huge.json: /SizeY: 2000000000 is larger than 32, the largest side "
                            "of an authored board"));
}

// Growing a board takes time rising with the square of its cells: a file that
// names every cell of a huge board would stall the game for minutes.
TEST(LevelFile, AuthoredBoardsAreNoLargerThanTheLargestAuthoredSide) {
    // The limit is inclusive and holds for each side, not for the area: 32 x 3 is accepted with 96
    // cells, 2 x 40 is refused with 80.
    const std::pair<std::pair<int, int>, std::vector<std::string>> cases[] = {
        {{32, 3}, {}},
        {{33, 3},
         {"full.json: /SizeX: 33 is larger than 32, the largest side of an authored board"}},
        {{2, 40},
         {"full.json: /SizeY: 40 is larger than 32, the largest side of an authored board"}},
    };
    for (const auto& [size, faults] : cases) {
        json document = SmallLevel();
        document["SizeX"] = size.first;
        document["SizeY"] = size.second;
        document["LevelCells"] = json::array();
        // Names every position once, so the side length is the only thing left to report. Figures
        // 1 and 2 get (0, 0) and (0, 1), and the other cells are free.
        for (int x = 0; x < size.first; ++x)
            for (int y = 0; y < size.second; ++y)
                document["LevelCells"].push_back({{"X", x},
                                                  {"Y", y},
                                                  {"Mode", 1},
                                                  {"FigureIndex", x == 0 && y < 2 ? y + 1 : 0}});
        EXPECT_EQ(CheckLevel(document.dump(), "full.json"), faults)
            << size.first << " x " << size.second;
    }
}

TEST(LevelFile, ALaterEntryForAPositionCounts) {
    json document = SmallLevel();
    // Position (1, 1) becomes a wall after all, and (2, 1) playable.
    document["LevelCells"].push_back({{"X", 1}, {"Y", 1}, {"Mode", 2}, {"FigureIndex", 0}});
    // The wall leaves (1, 0) as the only free cell, but both figures have cells of their own, so
    // the level is still sound.
    EXPECT_TRUE(CheckLevel(document.dump(), "twice.json").empty());
    // Now only one unassigned playable cell is left, and figure 2 has its own.
    document["FigureCount"] = 3;
    // Free cells are handed out from figure 1 on, whether or not a figure needs one. Figure 1
    // takes the single free cell, and nothing is left for figure 3.
    EXPECT_THAT(CheckLevel(document.dump(), "twice.json"),
                ElementsAre(HasSubstr("figure 3 can get no cell")));
    document["LevelCells"].push_back({{"X", 2}, {"Y", 1}, {"Mode", 1}, {"FigureIndex", 3}});
    // The new entry replaces the one that kept (2, 1) off the board, so figure 3 now has a cell of
    // its own and needs no seed.
    EXPECT_TRUE(CheckLevel(document.dump(), "twice.json").empty());
}

TEST(LevelFile, GeneratedLevelsNeedNoCellsOrColours) {
    json document = SmallLevel();
    // This flag changes the rules: an empty cell list and an empty colour list are faults in an
    // authored level and accepted in a generated one.
    document["isGenerated"] = true;
    document["LevelCells"] = json::array();
    document["FigureColors"] = json::array();
    document["SizeX"] = 4;
    document["SizeY"] = 4;
    document["FigureCount"] = 8;
    EXPECT_TRUE(CheckLevel(document.dump(), "gen.json").empty());
    document["SizeX"] = 1;
    document["SizeY"] = 2;
    document["FigureCount"] = 3;
    // There are 1 x 2 = 2 cells, and each of the 3 figures needs at least one.
    EXPECT_THAT(CheckLevel(document.dump(), "gen.json"),
                ElementsAre("gen.json: /FigureCount: 3 figures do not fit the 1 x 2 cells"));
    // One column of triangles never grows; squares and hexagons do.
    document["GameMode"] = 2;
    // Four cells are enough for three figures, so the cell count is no longer the reason for the
    // refusal. The neighbours of a triangle lie in the columns beside it, and a board one cell
    // wide has none.
    document["SizeY"] = 4;
    EXPECT_THAT(CheckLevel(document.dump(), "gen.json"),
                ElementsAre("gen.json: /SizeX: a triangle board one cell wide cannot be grown: no "
                            "two of its cells share an edge"));
    // Four figures on four cells are one cell each. Nothing has to grow, so even the narrow
    // triangle board is accepted.
    document["FigureCount"] = 4;
    EXPECT_TRUE(CheckLevel(document.dump(), "gen.json").empty());
    document["FigureCount"] = 3;
    // On a hexagon grid the cells of one column touch, so three figures can grow to fill four
    // cells.
    document["GameMode"] = 1;
    EXPECT_TRUE(CheckLevel(document.dump(), "gen.json").empty());
    // No larger than the game's own generated boards, which take no time to grow.
    document["SizeX"] = 15;
    document["SizeY"] = 15;
    EXPECT_TRUE(CheckLevel(document.dump(), "gen.json").empty());
    // Fifteen on both sides was just accepted, so the limit is inclusive. It is lower than the 32
    // allowed for authored boards.
    document["SizeY"] = 400;
    EXPECT_THAT(CheckLevel(document.dump(), "gen.json"),
                ElementsAre("gen.json: /SizeY: 400 is larger than 15, the largest side of a "
                            "generated board"));
}

TEST(LevelFile, UnknownGridKindsAreKeptAndPlayAsSquare) {
    json document = SmallLevel();
    document["GameMode"] = 7;
    const Level level = ParseLevel(document.dump(), "kind.json");
    // The level keeps the number as it was read, and EffectiveGameMode turns it into a usable kind
    // when asked. An unknown cell mode, in contrast, is refused as a fault.
    EXPECT_EQ(static_cast<int>(level.GameMode), 7);
    EXPECT_EQ(EffectiveGameMode(level.GameMode), GameMode::Square);
}

TEST(LevelFile, WrittenTextReadsBackTheSameLevel) {
    Level authored;
    // The name has characters that JSON must escape and one outside ASCII. The colours include
    // values without an exact short decimal form, such as a third, and a very small one; all of
    // them have to compare equal after reading.
    authored.Build("Quote \" and \\ and é",
                   {{0, 0, ConstructorMode::active, 1},
                    {1, 0, ConstructorMode::wall, 0},
                    {0, 1, ConstructorMode::active, 0},
                    {1, 1, ConstructorMode::normal, 0}},
                   GameMode::Triangle, -12, Level::DefaultBackgroundColor,
                   Engine::Color(0.1f, 0.7f, 1.0f / 3.0f, 0.5f),
                   {Engine::Color(0.19607843f, 0.0f, 1e-7f, 1.0f)});
    EXPECT_EQ(ParseLevel(LevelToJson(authored), "round.json"), authored);
    // Colour parts are written with the few digits that bring the float back, not with the longer
    // row its value would have as a double, and a whole 1 has no decimal point.
    EXPECT_THAT(LevelToJson(authored),
                HasSubstr("\"BackgroundColor\": {\"r\": 0.19607843, \"g\": 0.19607843, "
                          "\"b\": 0.19607843, \"a\": 1}"));

    Level generated;
    generated.BuildRandom(999);
    EXPECT_EQ(ParseLevel(LevelToJson(generated), "gen.json"), generated);

    // Field order and names as level files have them.
    const auto fields = json::parse(LevelToJson(authored));
    std::vector<std::string> names;
    const std::string text = LevelToJson(authored);
    for (const char* name :
         {"isGenerated", "SizeX", "SizeY", "Name", "GameMode", "Seed", "FigureCount",
          "BackgroundColor", "WinFillColor", "LevelCells", "FigureColors"}) {
        ASSERT_TRUE(fields.contains(name)) << name;
        names.push_back(name);
    }
    // Parsing cannot show the order, since nlohmann::json sorts its keys, so it is checked by
    // position in the text. The quotes belong to the search and keep a name from matching inside a
    // longer one.
    for (std::size_t i = 1; i < names.size(); ++i)
        EXPECT_LT(text.find('"' + names[i - 1] + '"'), text.find('"' + names[i] + '"'));
    // Each name was found above, so equal counts mean that no other field is written.
    EXPECT_EQ(fields.size(), names.size());
}

std::vector<std::string> FileNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order; sorting makes an exact comparison possible. Tests
    // use it to see whether a write left a temporary file behind.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(LevelFile, WritingReplacesTheFileAndLeavesNothingBehind) {
    TempFolder dir;
    const fs::path path = dir.Path() / "Level1.json";
    Level first;
    first.BuildRandom(1);
    Level second;
    second.BuildRandom(2);
    WriteLevelFile(path, first);
    // A file that did not exist before is created as 0644. The mask keeps only the read, write and
    // execute bits in the comparison.
    EXPECT_EQ((fs::status(path).permissions() & fs::perms::all),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
    // Narrowed to 0600 so that the next write shows whether it takes over the rights of the file
    // it replaces or goes back to 0644.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    WriteLevelFile(path, second);
    EXPECT_EQ(ReadLevelFile(path), second);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_THAT(FileNames(dir.Path()), ElementsAre("Level1.json"));
}

TEST(LevelFile, AFailedWriteSaysWhichFileAndLeavesNoTemporary) {
    TempFolder dir;
    // A folder stands where the file should go. On POSIX systems a file cannot be renamed over a
    // folder, so the write has to fail.
    const fs::path folder = dir.Path() / "Level1.json";
    fs::create_directory(folder);
    Level level;
    level.BuildRandom(3);
    try {
        WriteLevelFile(folder, level);
        FAIL() << "writing over a folder succeeded";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr(folder.string()));
    }
    // The one name left is the folder itself; a temporary file would appear beside it.
    EXPECT_THAT(FileNames(dir.Path()), ElementsAre("Level1.json"));
    EXPECT_TRUE(fs::is_directory(folder));
    // The parent folder does not exist and is not created on the way: this too is an error.
    EXPECT_THROW(WriteLevelFile(dir.Path() / "missing" / "x.json", level), std::runtime_error);
}

TEST(LevelFile, AReaderNeverSeesAHalfWrittenFile) {
    TempFolder dir;
    const fs::path path = dir.Path() / "Big.json";
    // Each text is one letter repeated over 1 MiB, so a short read or a mix of two writes differs
    // from both. The size also gives a reader time to catch a write that is still under way.
    const std::string a(1 << 20, 'a');
    const std::string b(1 << 20, 'b');
    // The file has to exist before the fork, or the first read could come before the first write.
    WriteFileAtomically(path, a);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        // The file starts as a and the first round writes b, so each write changes the content.
        for (int i = 0; i < 60; ++i)
            WriteFileAtomically(path, i % 2 ? a : b);
        // Ends the child at once. By returning it would run the rest of the test a second time and
        // the destructor of dir, while the parent still uses the folder.
        _exit(0);
    }
    int whole = 0;
    int status = 0;
    // With WNOHANG the call returns 0 while the child still runs, so reading goes on as long as
    // the writing does. The call that ends the loop also fills in status.
    while (waitpid(writer, &status, WNOHANG) == 0) {
        const std::string seen = ReadTextFile(path);
        ASSERT_TRUE(seen == a || seen == b) << "a read saw " << seen.size() << " bytes";
        ++whole;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // If the child were done before the first check, the loop would not run and nothing would have
    // been tested.
    EXPECT_GT(whole, 0);
    EXPECT_THAT(FileNames(dir.Path()), ElementsAre("Big.json"));
}

TEST(LevelFile, AMissingFileIsOneLine) {
    TempFolder dir;
    const fs::path path = dir.Path() / "Nope.json";
    // The check reports an unreadable file as a line like any other fault, with the system's own
    // reason at the end, while reading the same path throws.
    EXPECT_THAT(CheckLevelFile(path),
                ElementsAre(path.string() + ": cannot be read: No such file or directory"));
    EXPECT_THROW(ReadLevelFile(path), LevelFileError);
}

} // namespace
