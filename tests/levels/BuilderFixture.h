/*
 * Turns boards drawn as text into Level values and reads built figures back as plain lists and
 * colours, so that builder tests can state input and expected result as small pictures. DrawnLevel
 * makes the input; ElementPositions keeps the element order for tests where that order counts, and
 * Sorted drops it where only the shape does.
 */
#pragma once

#include "levels/BoardBuild.h"
#include "levels/Level.h"
#include "model/ICell.h"
#include "model/IFigure.h"
#include "model/IFigureElement.h"
#include "model/IFigureSprite.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace Vantor::Quiltor::Testing {

// An authored level drawn as the level tool prints boards: rows from the top,
// tokens "." (not part of the board), "#" (wall), "0" (playable, unassigned)
// or a figure number.
inline Level
DrawnLevel(GameMode mode, const std::vector<std::string>& rows, int figureCount, int seed = 5,
           std::vector<Engine::Color> colors = {Engine::Color(1, 0, 0), Engine::Color(0, 1, 0)}) {
    Level level;
    level.GameMode = mode;
    level.Seed = seed;
    level.FigureCount = figureCount;
    level.FigureColors = std::move(colors);
    level.SizeY = static_cast<int>(rows.size());
    for (int row = 0; row < level.SizeY; ++row) {
        std::istringstream tokens(rows[static_cast<std::size_t>(row)]);
        std::string token;
        int x = 0;
        for (; tokens >> token; ++x) {
            LevelCell cell;
            cell.X = x;
            // Drawings run from the top, Y counts from the bottom: with three rows, row 0 becomes
            // Y 2 and row 2 becomes Y 0.
            cell.Y = level.SizeY - 1 - row;
            if (token == ".") {
                cell.Mode = ConstructorMode::normal;
            } else if (token == "#") {
                cell.Mode = ConstructorMode::wall;
            } else {
                cell.Mode = ConstructorMode::active;
                cell.FigureIndex = std::stoi(token);
            }
            level.LevelCells.push_back(cell);
        }
        // The last row drawn sets the width, so all rows need the same number of tokens.
        level.SizeX = x;
    }
    return level;
}

inline std::vector<Position> ElementPositions(const IFigure& figure) {
    std::vector<Position> positions;
    for (const auto& element : figure.FigureElements())
        positions.push_back(element->LocalPosition());
    return positions;
}

// Positions sorted, to compare shapes regardless of element order.
inline std::vector<Position> Sorted(std::vector<Position> positions) {
    std::sort(positions.begin(), positions.end(),
              [](Position a, Position b) { return a.X != b.X ? a.X < b.X : a.Y < b.Y; });
    return positions;
}

inline Engine::Color FigureColor(const IFigure& figure) {
    // The first element stands for the whole figure, which therefore must have at least one.
    return figure.FigureElements().front()->Sprite()->Color();
}

} // namespace Vantor::Quiltor::Testing
