/*
 * Checks how the level list mixes authored levels with generated ones, and how it keeps progress
 * in a preferences store. Indexes start at 0 while level ids start at 1, so id n is index n - 1.
 * The list writes grades and the highest solved level to the store it was given, which lets the
 * tests read the keys directly or plant values before a call.
 */
#include "play/core/LevelsList.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/SqlitePreferences.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

using namespace Vantor::Quiltor;
using Engine::MemoryPreferences;

namespace {

// A name is enough here, because the tests compare authored levels by pointer and not by content.
std::shared_ptr<const Level> Authored(const std::string& name) {
    auto level = std::make_shared<Level>();
    level->Name = name;
    return level;
}

// The reference for generated levels: it is built without the list and compared by value, so the
// same index must build an equal level each time.
Level Generated(int index) {
    Level level;
    level.BuildRandom(index);
    return level;
}

TEST(LevelsList, EachAuthoredLevelIsFollowedByTwoGeneratedOnes) {
    MemoryPreferences prefs;
    const auto first = Authored("first");
    const auto second = Authored("second");
    const LevelsList list({first, second}, prefs);
    EXPECT_EQ(list.Count(), 1002);
    EXPECT_EQ(list.randomLevelsCount(), 1000);

    EXPECT_EQ(list[0], first);
    EXPECT_EQ(list[3], second);
    // Ids 2, 3, 5, 6, 7 are generated levels 0 to 4; the last id is generated 999.
    const std::pair<int, int> generated[] = {{1, 0}, {2, 1}, {4, 2},     {5, 3},
                                             {6, 4}, {7, 5}, {1001, 999}};
    // A generated level's number is its index less the authored levels before it. Index 2 has one
    // before it and gives 1; index 4 has two and gives 2. From there the offset stays at two, so
    // index 1001 gives 999.
    for (const auto& [index, generatedIndex] : generated) {
        const auto level = list.Item(index);
        ASSERT_TRUE(level);
        EXPECT_EQ(*level, Generated(generatedIndex)) << "index " << index;
    }
    // Past Count the indexer still answers.
    EXPECT_EQ(*list[1002], Generated(1000));
    EXPECT_THROW(list.Item(-1), std::out_of_range);
}

TEST(LevelsList, WithoutAuthoredLevelsEveryIndexIsThatGeneratedLevel) {
    MemoryPreferences prefs;
    const LevelsList list({}, prefs);
    EXPECT_EQ(list.Count(), 1000);
    for (const int index : {0, 1, 2, 3, 500, 999})
        EXPECT_EQ(*list[index], Generated(index));
}

TEST(LevelsList, GeneratedLevelsAreMadeAfreshOnEveryRequest) {
    MemoryPreferences prefs;
    const LevelsList list({Authored("a")}, prefs);
    const auto one = list[1];
    const auto two = list[1];
    // Two requests give separate objects with equal content, so a generated level can't be
    // recognised by its pointer. An authored level is the same shared object each time.
    EXPECT_NE(one, two);
    EXPECT_EQ(*one, *two);
    EXPECT_EQ(list[0], list[0]);
}

TEST(LevelsList, NoProgressMeansNothingOpenedBeyondTheFirstLevel) {
    MemoryPreferences prefs;
    const LevelsList list({}, prefs);
    // Reading a grade accepts ids outside the list and answers 0, whereas storing one for such an
    // id throws.
    for (const int id : {-1, 0, 1, 2, 1000, 1001})
        EXPECT_EQ(static_cast<int>(list.GetResult(id)), 0) << id;
    EXPECT_EQ(list.GetMaxOpenedLevel(), 0);
    EXPECT_EQ(LevelsList::GetMaxOpenedLevel(prefs), 0);
    EXPECT_FALSE(list.IsLevelOpened(2));
    EXPECT_FALSE(list.IsLevelOpened(1));
}

TEST(LevelsList, SetResultKeepsTheBestGradeAndRaisesTheHighestLevel) {
    MemoryPreferences prefs;
    LevelsList list({}, prefs);

    list.SetResult(1, LevelResultGrade::Excellent);
    EXPECT_EQ(prefs.Values(),
              (std::map<std::string, std::int32_t>{{"levelResult1", 2}, {"maxOpenedLevel", 1}}));
    EXPECT_TRUE(list.IsLevelOpened(2));
    // Opened reaches one level past the highest solved: with 1 solved, 2 is open and 3 is not.
    EXPECT_FALSE(list.IsLevelOpened(3));

    // Neither a lower grade nor an equal one may change the stored 2.
    list.SetResult(1, LevelResultGrade::Good);
    list.SetResult(1, LevelResultGrade::Excellent);
    EXPECT_EQ(prefs.GetInt("levelResult1"), 2);

    list.SetResult(1, LevelResultGrade::Perfect);
    EXPECT_EQ(list.GetResult(1), LevelResultGrade::Perfect);
    EXPECT_EQ(prefs.GetInt("maxOpenedLevel"), 1);

    // Planted directly in the store: a result for level 5 must leave the 9 alone, while level 12
    // then raises it.
    prefs.SetInt("maxOpenedLevel", 9);
    list.SetResult(5, LevelResultGrade::Good);
    EXPECT_EQ(prefs.GetInt("levelResult5"), 1);
    EXPECT_EQ(list.GetMaxOpenedLevel(), 9);

    list.SetResult(12, LevelResultGrade::Good);
    EXPECT_EQ(prefs.GetInt("levelResult12"), 1);
    EXPECT_EQ(list.GetMaxOpenedLevel(), 12);
    // The last level opens nothing after it.
    list.SetResult(1000, LevelResultGrade::Good);
    // The highest solved level is now 1000, so the one-past rule alone would open 1001; the list's
    // count of 1000 has to limit it.
    EXPECT_FALSE(list.IsLevelOpened(1001));
    EXPECT_EQ(list.GetResult(1001), LevelResultGrade{0});
}

TEST(LevelsList, SetResultRefusesIdsOutsideTheList) {
    MemoryPreferences prefs;
    LevelsList list({Authored("a")}, prefs);
    // One authored level and 1000 generated ones make 1001 the last valid id, so 1002 is the first
    // one too high and 0 the first too low.
    for (const int id : {0, -3, 1002}) {
        try {
            list.SetResult(id, LevelResultGrade::Perfect);
            ADD_FAILURE() << "no error for id " << id;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Invalid levelId, must be >= 1 and <= Levels count (1001)");
        }
    }
    // The id has to be checked before anything is written, or a refused call would leave a key
    // behind.
    EXPECT_TRUE(prefs.Values().empty());
    list.SetResult(1001, LevelResultGrade::Good);
    EXPECT_EQ(prefs.GetInt("levelResult1001"), 1);
}

TEST(LevelsList, LoadsTheShippedAssets) {
    MemoryPreferences prefs;
    const auto list = LevelsList::Load(std::filesystem::path(QUILTOR_SOURCE_DIR) / "assets", prefs);
    EXPECT_EQ(list.Count(), static_cast<int>(list.Levels().size()) + 1000);
    // Each authored level and its two generated followers take three places, so authored level i
    // sits at index 3 * i.
    for (std::size_t i = 0; i < list.Levels().size(); ++i)
        EXPECT_EQ(list[static_cast<int>(3 * i)], list.Levels()[i]);
}

TEST(LevelsList, KeyNamesAndTheCurrentLevel) {
    EXPECT_EQ(LevelsList::LevelResultKey(1), "levelResult1");
    EXPECT_EQ(LevelsList::LevelResultKey(12), "levelResult12");
    EXPECT_STREQ(LevelsList::MaxOpenedLevelKey, "maxOpenedLevel");
    EXPECT_EQ(LevelsList::CurrentLevelId, 1);
}

TEST(LevelsList, ProgressOnTheSqliteStoreOutlivesTheList) {
    const TempFolder dir("quiltor-list");
    const auto path = dir / "prefs.db";
    {
        Engine::SqlitePreferences prefs(path);
        LevelsList list({}, prefs);
        list.SetResult(3, LevelResultGrade::Excellent);
    }
    {
        // The first store and list are destroyed at the end of their block, so the values read
        // here must come from the file and not from memory.
        Engine::SqlitePreferences prefs(path);
        const LevelsList list({}, prefs);
        EXPECT_EQ(list.GetResult(3), LevelResultGrade::Excellent);
        EXPECT_EQ(list.GetMaxOpenedLevel(), 3);
        EXPECT_TRUE(list.IsLevelOpened(4));
    }
}

} // namespace
