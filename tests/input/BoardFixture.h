/*
 * Builds small boards and square figures for the input tests, so a test can state its level as
 * text rows and cell positions.
 */
#pragma once

#include "engine/math/Color.h"
#include "model/Cell.h"
#include "model/FigureElements.h"
#include "model/FigureSpriteColor.h"
#include "model/Figures.h"
#include "model/GameBoard.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantor::Quiltor::Testing {

// A square board drawn as text rows, top row first: 'o' playable, '#' wall,
// '.' not part of the board.
inline std::shared_ptr<GameBoard> MakeBoard(const std::vector<std::string>& rowsTopFirst) {
    const int sizeY = int(rowsTopFirst.size());
    // The first row sets the width, so there must be at least one row and no later row may be
    // shorter.
    const int sizeX = int(rowsTopFirst.front().size());
    Grid<CellPtr> cells(sizeX, sizeY);
    for (int y = 0; y < sizeY; ++y)
        for (int x = 0; x < sizeX; ++x) {
            // Rows are listed from the top but y counts from the bottom: with two rows, y = 0
            // reads row 1 and y = 1 reads row 0.
            const char c = rowsTopFirst[sizeY - 1 - y][x];
            cells(x, y) = std::make_shared<Cell>(c != '.', c == '#', false);
        }
    return std::make_shared<GameBoard>(std::move(cells));
}

inline FigurePtr MakeSquareFigure(const std::vector<Position>& cells,
                                  Engine::Color color = Engine::Color::Grey()) {
    // All elements of the figure share this one sprite.
    auto sprite = std::make_shared<FigureSpriteColor>(color);
    std::vector<FigureElementPtr> elements;
    for (Position p : cells)
        elements.push_back(std::make_shared<FigureElementSquare>(p, sprite));
    return std::make_shared<SquareFigure>(std::move(elements));
}

} // namespace Vantor::Quiltor::Testing
