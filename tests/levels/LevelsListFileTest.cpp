/*
 * Tests the list that names the authored levels and the loading of the levels it names. The names
 * are checked first, then parsing and writing of the list, then loading from an assets folder with
 * the list at its top and the files under Levels. Loading and checking are tested side by side:
 * the Load and Parse functions throw at the first fault, while the Check functions return the
 * faults as lines of text. The last test applies both to the assets in the source tree.
 */
#include "levels/LevelsListFile.h"
#include "levels/LevelFile.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Vantor::Quiltor;
using testing::ElementsAre;
using testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// An assets folder that starts with an empty Levels folder and no list; each test writes what it
// needs. The reference from Path is valid for as long as this object lives.
class TempAssets {
public:
    TempAssets() { fs::create_directory(folder_.Path() / "Levels"); }
    const fs::path& Path() const { return folder_.Path(); }
    // Writes raw text, which lets a test create broken files that the regular writers would not
    // produce. The temporary stream is closed at the end of the statement, so the file can be read
    // as soon as this returns.
    void Write(const fs::path& relative, const std::string& text) const {
        std::ofstream(folder_.Path() / relative, std::ios::binary) << text;
    }

private:
    TempFolder folder_{"quiltor-assets"};
};

// A valid 2 x 2 level with two figures. Two such levels differ only in the name and seed passed
// in, so comparing with == tells which file was loaded.
Level Authored(const std::string& name, std::int32_t seed) {
    Level level;
    level.Build(name,
                {{0, 0, ConstructorMode::active, 1},
                 {1, 0, ConstructorMode::active, 2},
                 {0, 1, ConstructorMode::active, 0},
                 {1, 1, ConstructorMode::active, 0}},
                GameMode::Square, seed, Level::DefaultBackgroundColor, Engine::Color::White(),
                {Engine::Color::Black()});
    return level;
}

TEST(LevelsListFile, OnlyPlainNamesStayInsideTheLevelsFolder) {
    // Two dots are harmless inside a longer name; they are refused when they are the entire name
    // or a folder step.
    for (const std::string name : {"Level1.json", "level 2.json", "..hidden.json", "a..b.json"})
        EXPECT_TRUE(IsPlainLevelFileName(name)) << name;
    // Backslashes and drive letters are refused on every platform, so a list is judged the same
    // way everywhere. The last name needs its explicit length of 8, because building it from the
    // literal alone would stop at the zero character and leave "a".
    for (const std::string& name : std::vector<std::string>{
             "", ".", "..", "../secret.json", "/etc/passwd", "sub/Level1.json", "sub\\Level1.json",
             "C:Level1.json", "..\\x.json", std::string("a\0b.json", 8)})
        EXPECT_FALSE(IsPlainLevelFileName(name)) << name;
}

TEST(LevelsListFile, ReadsNamesInOrderAndIgnoresTheGeneratedCount) {
    // A name listed twice is kept twice, and the extra count field is neither used nor reported as
    // a fault.
    const auto names = ParseLevelsList(
        R"({"Levels": ["B.json", "A.json", "B.json"], "randomLevelsCount": 3})", "list.json");
    EXPECT_THAT(names, ElementsAre("B.json", "A.json", "B.json"));
    EXPECT_EQ(ParseLevelsList(LevelsListToJson(names), "list.json"), names);
    EXPECT_TRUE(ParseLevelsList(LevelsListToJson({}), "list.json").empty());
}

TEST(LevelsListFile, FaultsNameTheEntry) {
    // Each input is paired with its complete message. Positions count from 0, so /Levels/1 is the
    // second entry. Field names are case-sensitive, which makes "levels" a missing field, and
    // -1e400 is too large for a double, so parsing itself fails.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Levels": ["A.json", "../secret.json"]})",
         R"(list.json: /Levels/1: "../secret.json" is not a plain file name inside Levels/ (no folders, "..", separators or drive letters))"},
        {R"({"Levels": ["A.json", 3]})",
         "list.json: /Levels/1: expected a file name, found an integer"},
        {R"({"levels": []})", "list.json: /Levels: missing field"},
        {R"({"Levels": "A.json"})", "list.json: /Levels: expected an array, found a string"},
        {R"(["A.json"])", "list.json: expected an object, found an array"},
        {R"({"Levels": [], "n": -1e400})",
         "list.json: not valid JSON: number overflow parsing '-1e400'"},
    };
    for (const auto& [text, line] : cases) {
        EXPECT_THAT(CheckLevelsList(text, "list.json"), ElementsAre(line));
        // Caught by hand because the text matters as well as the type: it must equal the line from
        // CheckLevelsList. ADD_FAILURE does not end the test, so the remaining rows still run.
        try {
            ParseLevelsList(text, "list.json");
            ADD_FAILURE() << "accepted " << text;
        } catch (const LevelFileError& error) {
            EXPECT_EQ(std::string(error.what()), line);
        }
    }
}

TEST(LevelsListFile, WritingRefusesNamesThatLeaveTheFolder) {
    TempAssets assets;
    const fs::path path = assets.Path() / "LevelsList.json";
    // The first name is fine and the second is not. No file may appear, so the names have to be
    // checked before the file is opened.
    EXPECT_THROW(WriteLevelsListFile(path, {"A.json", "../B.json"}), std::invalid_argument);
    EXPECT_FALSE(fs::exists(path));
    WriteLevelsListFile(path, {"A.json"});
    EXPECT_THAT(ReadLevelsListFile(path), ElementsAre("A.json"));
}

TEST(LevelsListFile, LoadsTheAuthoredLevelsInListOrder) {
    TempAssets assets;
    WriteLevelFile(assets.Path() / "Levels" / "First.json", Authored("first", 1));
    WriteLevelFile(assets.Path() / "Levels" / "Second.json", Authored("second", 2));
    // Listed in the opposite order to the one in which the files were written, so that a loader
    // going by folder or alphabetical order would fail.
    WriteLevelsListFile(assets.Path() / "LevelsList.json", {"Second.json", "First.json"});
    const auto levels = LoadAuthoredLevels(assets.Path());
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(*levels[0], Authored("second", 2));
    EXPECT_EQ(*levels[1], Authored("first", 1));
    EXPECT_TRUE(CheckAuthoredLevels(assets.Path()).empty());
}

TEST(LevelsListFile, ABrokenOrMissingLevelStopsLoadingWithItsLine) {
    TempAssets assets;
    WriteLevelFile(assets.Path() / "Levels" / "Good.json", Authored("good", 1));
    assets.Write("Levels/Bad.json", "{\"isGenerated\": false}");
    // Loading goes by list order and gives up at Bad.json, so Missing.json is not mentioned in its
    // error. The check carries on to the end, which is why its last line is about Missing.json.
    WriteLevelsListFile(assets.Path() / "LevelsList.json",
                        {"Good.json", "Bad.json", "Missing.json"});
    const std::string bad = (assets.Path() / "Levels" / "Bad.json").string();
    try {
        LoadAuthoredLevels(assets.Path());
        FAIL() << "a broken level loaded";
    } catch (const LevelFileError& error) {
        EXPECT_EQ(std::string(error.what()), bad + ": /SizeX: missing field");
    }
    const auto faults = CheckAuthoredLevels(assets.Path());
    // Guards front and back, which need a non-empty result. The exact count is left open because
    // Bad.json lacks more than one field.
    ASSERT_GE(faults.size(), 2u);
    EXPECT_EQ(faults.front(), bad + ": /SizeX: missing field");
    EXPECT_THAT(faults.back(), HasSubstr("Missing.json: cannot be read"));
}

TEST(LevelsListFile, AListWithAnEscapingNameLoadsNothing) {
    TempAssets assets;
    // The file exists and holds a valid level, so the refusal must come from its name and not from
    // a failed read.
    WriteLevelFile(assets.Path() / "Outside.json", Authored("outside", 1));
    // Written as raw text because WriteLevelsListFile throws on such a name.
    assets.Write("LevelsList.json", R"({"Levels": ["../Outside.json"]})");
    EXPECT_THROW(LoadAuthoredLevels(assets.Path()), LevelFileError);
    EXPECT_THAT(CheckAuthoredLevels(assets.Path()),
                ElementsAre(HasSubstr("/Levels/0: \"../Outside.json\" is not a plain file name")));
}

TEST(LevelsListFile, TheShippedAssetsAreSound) {
    const fs::path assets = fs::path(QUILTOR_SOURCE_DIR) / "assets";
    // Matching against an empty ElementsAre prints the fault lines when it fails, so a bad edit to
    // a shipped level can be found from the test output.
    EXPECT_THAT(CheckAuthoredLevels(assets), ElementsAre());
    EXPECT_NO_THROW(LoadAuthoredLevels(assets));
}

} // namespace
