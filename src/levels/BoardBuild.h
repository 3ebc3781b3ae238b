#pragma once

#include "model/Grid.h"
#include "model/ModelFwd.h"
#include "model/Position.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vantor::Quiltor {

using CellGrid = Grid<CellPtr>;
using FigureArray = std::vector<FigurePtr>;

// What a build yields: the cells that become the board, the figures that
// become the pool (entry k - 1 is figure k), and where each figure was cut
// from. FigureNumbers holds k on every cell of figure k and 0 elsewhere
// (walls, inactive cells, playable cells no figure reached), so placing every
// figure back on its own cells solves the level.
struct BoardBuild {
    CellGrid Cells;
    FigureArray Figures;
    Grid<std::int32_t> FigureNumbers;
};

// The cells of figure `figureNumber` (from 1), scanning X from 0 and inside it
// Y from 0; the first one is where the figure's anchor element lies.
std::vector<Position> CellsOfFigure(const Grid<std::int32_t>& figureNumbers,
                                    std::int32_t figureNumber);

// The board as text, one line per row from the top (Y = SizeY - 1) down, X
// from 0 rightwards, tokens separated by single spaces: the figure number of
// the cell, "#" for a wall, "." for a position that is not part of the board,
// "0" for a playable cell no figure covers.
std::vector<std::string> FormatBoardRows(const BoardBuild& build);

} // namespace Vantor::Quiltor
