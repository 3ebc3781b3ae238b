/*
 * Paints small levels as rows of text, saves them into a temporary folder and judges each save by
 * the faults it returns and by the file on disk. A refused level must give at least one fault and
 * leave no file, while a sound one gives none and must read back equal. The last test covers how a
 * level's name becomes a file name.
 */
#include "constructor/LevelSave.h"
#include "levels/LevelFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace Vantor::Quiltor;

namespace {

// A small authored level from rows of text, top row first: a digit k is a cell
// of figure k (0 for the growth), '#' a wall, '.' no cell.
Level FromRows(const std::vector<std::string>& rows,
               std::vector<Engine::Color> colors = {{0.9f, 0.2f, 0.2f, 1.0f}}) {
    std::vector<LevelCell> cells;
    const int sizeY = static_cast<int>(rows.size());
    for (int x = 0; x < static_cast<int>(rows[0].size()); ++x)
        for (int y = 0; y < sizeY; ++y) {
            // The last row of text is y = 0: with {"1#0", "110"}, cell (1, 0) reads rows[1][1], a
            // 1, and cell (1, 1) reads rows[0][1], the wall.
            const char c =
                rows[static_cast<std::size_t>(sizeY - 1 - y)][static_cast<std::size_t>(x)];
            // '.' and '0' both store figure 0 and differ by mode alone: '0' is an active cell
            // still without a figure.
            cells.push_back({x, y,
                             c == '.'   ? ConstructorMode::normal
                             : c == '#' ? ConstructorMode::wall
                                        : ConstructorMode::active,
                             c >= '0' && c <= '9' ? c - '0' : 0});
        }
    Level level;
    level.Build("Rows", cells, GameMode::Square, 3, Level::DefaultBackgroundColor,
                Engine::Color::White(), std::move(colors));
    return level;
}

class LevelSave : public ::testing::Test {
protected:
    TempFolder folder_{"quiltor-save"};
};

} // namespace

// What keeps a painting from being saved, told before anything is written.
TEST_F(LevelSave, RefusesUnplayablePaintingsAndWritesNothing) {
    struct Row {
        const char* what;
        Level level;
        std::string fault; // a part of the first line
    };
    const std::vector<Row> rows{
        {"nothing painted", FromRows({"...", "..."}), "the board has no playable cell"},
        {"only walls", FromRows({"##", ".."}), "the board has no playable cell"},
        {"no figure numbers", FromRows({"00", "0#"}), "no cell carries a figure number"},
        {"figure 3 alone, no free cell to seed 1 and 2", FromRows({"33", "3#"}),
         "figure 1 can get no cell"},
        {"nine figures", FromRows({"123", "456", "789"}), "9 figures, at most 8"},
        {"no colours", FromRows({"11", "10"}, {}), "/FigureColors"},
    };
    const std::filesystem::path file = folder_ / "level.json";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const auto faults = SaveLevel(row.level, file);
        ASSERT_FALSE(faults.empty());
        EXPECT_NE(faults.front().find(row.fault), std::string::npos) << faults.front();
        // rfind from position 0 matches at the very start or not at all, so 0 means the message
        // begins with the path.
        EXPECT_EQ(faults.front().rfind(file.string(), 0), 0u) << "names the file";
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

TEST_F(LevelSave, WritesASoundLevelThatReadsBackEqual) {
    const std::filesystem::path file = folder_ / "level.json";
    // Cells numbered 0 are left to the growth.
    const Level level = FromRows({"1#0", "110"});
    EXPECT_EQ(level.FigureCount, 1);
    EXPECT_TRUE(SaveLevel(level, file).empty());
    EXPECT_EQ(ReadLevelFile(file), level);
    // This goes over the first file: a count of 2 afterwards shows that the new level took its
    // place.
    EXPECT_TRUE(SaveLevel(FromRows({"120", "0#."}), file).empty());
    EXPECT_EQ(ReadLevelFile(file).FigureCount, 2);
}

TEST(LevelFileName, KeepsNamesInsideTheirFolder) {
    // Spaces become underscores, while dots, slashes, colons and backslashes are dropped. A name
    // with nothing left, such as "...", falls back to level.json.
    const std::vector<std::pair<std::string, std::string>> rows{
        {"House", "House.json"},
        {"Big house 2", "Big_house_2.json"},
        {"../../etc/passwd", "etcpasswd.json"},
        {"C:\\levels\\x", "Clevelsx.json"},
        {"", "level.json"},
        {"...", "level.json"},
    };
    for (const auto& [name, file] : rows)
        EXPECT_EQ(LevelFileName(name), file) << name;
}
