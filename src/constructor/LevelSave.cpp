/*
 * Turns the painted records into a level, checks it and writes it. The records become cells,
 * Level::Build makes the level from them, and SaveLevel writes it only after CheckMadeLevel finds
 * no fault. The checks end at the first stage that reports something: the painting, the file
 * rules, then a trial build. Exceptions from the build and the write come back as text lines too.
 */
#include "constructor/LevelSave.h"

#include "constructor/GameBoardConstructor.h"
#include "levels/IAbstractGameFabric.h"
#include "levels/IGameBoardBuilder.h"
#include "levels/LevelFile.h"

#include <algorithm>
#include <exception>

namespace Vantor::Quiltor {

std::vector<LevelCell> RecordedCells(const GameBoardConstructor& constructor) {
    const Grid<ConstructorMode>& modes = constructor.CellsMode();
    const Grid<std::int32_t>& figures = constructor.FigureIndexes();
    std::vector<LevelCell> cells;
    cells.reserve(static_cast<std::size_t>(modes.SizeX()) * modes.SizeY());
    for (int x = 0; x < modes.SizeX(); ++x)
        for (int y = 0; y < modes.SizeY(); ++y) {
            const ConstructorMode mode = modes(x, y);
            // A record with figure 3 in a mode other than active is written with 0; in active mode
            // it keeps the 3.
            cells.push_back({x, y, mode, mode == ConstructorMode::active ? figures(x, y) : 0});
        }
    return cells;
}

Level MakeLevel(const GameBoardConstructor& constructor, std::int32_t seed) {
    Level level;
    // The painting's grid kind is that of the board shown, even when another
    // is chosen for the next rebuild.
    level.Build(constructor.Name, RecordedCells(constructor), constructor.BoardMode(), seed,
                constructor.BackgroundColor, constructor.WinFillColor, constructor.FigureColors);
    return level;
}

std::vector<std::string> CheckMadeLevel(const Level& level, const std::string& source) {
    const bool playable =
        std::any_of(level.LevelCells.begin(), level.LevelCells.end(),
                    [](const LevelCell& cell) { return cell.Mode == ConstructorMode::active; });
    // The painting is judged before the file rules, so an empty board gets advice on what to
    // paint.
    if (!playable)
        return {source + ": the board has no playable cell; paint cells in active mode"};
    if (level.FigureCount < 1)
        return {source + ": no cell carries a figure number; paint at least one cell in active "
                         "mode with a figure 1-8"};
    std::vector<std::string> faults = CheckLevel(LevelToJson(level), source);
    if (!faults.empty())
        return faults;
    // The checks cover what building relies on; a build shows nothing slipped by.
    try {
        const auto builder =
            CreateGameFabric(level.GameMode)->BuildGameBoard(level.SizeX, level.SizeY);
        const BoardBuild build = builder->BuildByLevel(level);
        // Figures counts from 0 but the numbers on cells from 1, so k = 0 looks for cells numbered
        // 1. Each figure without cells adds its own line.
        for (std::size_t k = 0; k < build.Figures.size(); ++k)
            if (CellsOfFigure(build.FigureNumbers, static_cast<std::int32_t>(k + 1)).empty())
                faults.push_back(source + ": figure " + std::to_string(k + 1) +
                                 " gets no cell when the board is built");
    } catch (const std::exception& error) {
        faults.push_back(source + ": the board cannot be built: " + error.what());
    }
    return faults;
}

std::vector<std::string> SaveLevel(const Level& level, const std::filesystem::path& path) {
    std::vector<std::string> faults = CheckMadeLevel(level, path.string());
    if (!faults.empty())
        return faults;
    try {
        // A failed write is reported the way a failed check is, so the caller has one result to
        // test.
        WriteLevelFile(path, level);
    } catch (const std::exception& error) {
        return {error.what()};
    }
    return {};
}

std::string LevelFileName(const std::string& name) {
    std::string file;
    for (const char c : name) {
        // Bytes above 127 match none of the ranges and are dropped, which removes non-ASCII
        // letters whole. "My level #2" gives "My_level_2.json", and "###" gives "level.json".
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
            c == '-' || c == '_')
            file += c;
        else if (c == ' ')
            file += '_';
    }
    return (file.empty() ? std::string("level") : file) + ".json";
}

} // namespace Vantor::Quiltor
