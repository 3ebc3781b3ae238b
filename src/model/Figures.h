#pragma once

#include "model/IFigure.h"
#include "model/Position.h"

namespace Vantor::Quiltor {

// The three figure kinds differ only in their normalising shift, their plane
// lattice and their rotation step. Construction replaces each element by a clone
// moved so that the smallest Y is 0 and the smallest X is 0 (or, on triangles,
// the nearest even number towards zero), then measures the bounding box once.
// Throws std::invalid_argument for an empty element list.
class AbstractFigure : public IFigure {
public:
    const std::vector<FigureElementPtr>& FigureElements() const override { return figureElements_; }
    Engine::Vector2 LocalCenter() const override { return localCenter_; }
    float Width() const override { return width_; }
    float Height() const override { return height_; }

protected:
    enum class Lattice { Square, Hexagon, Triangle };
    AbstractFigure(std::vector<FigureElementPtr> figureElements, Lattice lattice);

private:
    std::vector<FigureElementPtr> figureElements_;
    Engine::Vector2 localCenter_;
    float width_ = 0.0f;
    float height_ = 0.0f;
};

class SquareFigure final : public AbstractFigure {
public:
    explicit SquareFigure(std::vector<FigureElementPtr> figureElements);
    float RotationAngle() const override { return 90.0f; }
    FigurePtr GetNewFigure(std::vector<FigureElementPtr> figureElements) const override;
};

// Axial coordinates: plane point (X + Y/2, RowHeight * Y).
class HexagonFigure final : public AbstractFigure {
public:
    explicit HexagonFigure(std::vector<FigureElementPtr> figureElements);
    float RotationAngle() const override { return 60.0f; }
    FigurePtr GetNewFigure(std::vector<FigureElementPtr> figureElements) const override;
};

// Plane point (w/2 * (X + Y), h * Y) with the anchor element's unit size; the X
// shift is even so that every element keeps its orientation.
class TriangleFigure final : public AbstractFigure {
public:
    explicit TriangleFigure(std::vector<FigureElementPtr> figureElements);
    float RotationAngle() const override { return 60.0f; }
    FigurePtr GetNewFigure(std::vector<FigureElementPtr> figureElements) const override;

    // minX truncated towards zero to an even number: 5 -> 4, -1 -> 0, -3 -> -2.
    static int EvenShift(int minX) { return minX / 2 * 2; }
};

} // namespace Vantor::Quiltor
