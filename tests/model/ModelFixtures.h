/*
 * Turns short literals into model objects for tests, and back. Position lists go through Elements
 * into a figure, Positions reads a figure's elements back as a plain list to compare, and Cells
 * makes a grid from text rows.
 */
#pragma once

#include "model/Cell.h"
#include "model/FigureElements.h"
#include "model/FigureSpriteColor.h"
#include "model/Figures.h"
#include "model/GameBoard.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Vantor::Quiltor::Testing {

inline FigureSpritePtr Sprite() {
    return std::make_shared<const FigureSpriteColor>(Engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
}

// Elements of one kind sharing one sprite.
template <typename Element>
std::vector<FigureElementPtr> Elements(std::initializer_list<Position> positions,
                                       FigureSpritePtr sprite = Sprite()) {
    // Elements keep the order of the list, and a repeated position yields a repeated element.
    std::vector<FigureElementPtr> out;
    for (Position p : positions)
        out.push_back(std::make_shared<const Element>(p, sprite));
    return out;
}

inline FigurePtr Square(std::initializer_list<Position> positions) {
    return std::make_shared<const SquareFigure>(Elements<FigureElementSquare>(positions));
}
inline FigurePtr Triangle(std::initializer_list<Position> positions) {
    return std::make_shared<const TriangleFigure>(Elements<FigureElementTriangle>(positions));
}

inline std::vector<Position> Positions(const IFigure& figure) {
    std::vector<Position> out;
    for (const auto& e : figure.FigureElements())
        out.push_back(e->LocalPosition());
    return out;
}

// A board drawn row by row, row 0 first: '.' playable, '#' wall, ' ' inactive.
// With `triangles`, cells at odd X are inverse, as the triangle builders make them.
inline Grid<CellPtr> Cells(const std::vector<std::string>& rows, bool triangles = false) {
    const int sizeY = static_cast<int>(rows.size());
    // The first row sets the width: at() throws when there are no rows or a later row is shorter,
    // while extra characters in a longer row are ignored.
    const int sizeX = static_cast<int>(rows.at(0).size());
    Grid<CellPtr> cells(sizeX, sizeY);
    for (int y = 0; y < sizeY; ++y)
        for (int x = 0; x < sizeX; ++x) {
            const char c = rows[y].at(x);
            // A wall counts as active too: '#' passes true and true, '.' true and false, ' ' false
            // and false.
            cells(x, y) = std::make_shared<const Cell>(c != ' ', c == '#', triangles && x % 2 != 0);
        }
    return cells;
}

} // namespace Vantor::Quiltor::Testing
