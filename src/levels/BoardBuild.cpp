/*
 * Reads a finished build back, either as the cells of one figure or as text rows for the whole
 * board. Neither function changes the build.
 */
#include "levels/BoardBuild.h"

#include "model/ICell.h"

namespace Vantor::Quiltor {

std::vector<Position> CellsOfFigure(const Grid<std::int32_t>& figureNumbers,
                                    std::int32_t figureNumber) {
    std::vector<Position> cells;
    for (int x = 0; x < figureNumbers.SizeX(); ++x)
        for (int y = 0; y < figureNumbers.SizeY(); ++y)
            if (figureNumbers(x, y) == figureNumber)
                cells.emplace_back(x, y);
    return cells;
}

std::vector<std::string> FormatBoardRows(const BoardBuild& build) {
    std::vector<std::string> rows;
    const CellGrid& cells = build.Cells;
    // Y grows upwards, so the highest row is printed first.
    for (int y = cells.SizeY() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < cells.SizeX(); ++x) {
            if (x > 0)
                row += ' ';
            const CellPtr& cell = cells(x, y);
            // The order of tests matters: absent cells come first, then walls, and only playable
            // cells show a number. The Contains test lets a build with an empty number grid print
            // 0.
            if (!cell || !cell->IsActive())
                row += '.';
            else if (cell->IsWall())
                row += '#';
            else if (build.FigureNumbers.Contains(x, y))
                row += std::to_string(build.FigureNumbers(x, y));
            else
                row += '0';
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace Vantor::Quiltor
