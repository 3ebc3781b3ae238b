/*
 * Normalises and measures figures in one constructor shared by the square, hexagon and triangle
 * kinds. It first moves the elements towards the origin, then maps the moved positions to plane
 * points and takes the bounding box from their extremes. The derived classes add only their
 * lattice, and each GetNewFigure runs the same constructor, so a figure made from rotated elements
 * is normalised and measured again.
 */
#include "model/Figures.h"

#include "model/IFigureElement.h"
#include "model/ModelText.h"
#include "model/PlaneMetrics.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

namespace Vantor::Quiltor {

namespace {

struct PlanePoint {
    float x;
    float y;
};

} // namespace

AbstractFigure::AbstractFigure(std::vector<FigureElementPtr> figureElements, Lattice lattice)
    : figureElements_(std::move(figureElements)) {
    // Has to come first, since the code below reads element 0 unconditionally.
    if (figureElements_.empty())
        throw std::invalid_argument("figureElements:" + DescribeElements(figureElements_) +
                                    " must contain elements");

    int minX = figureElements_[0]->LocalPosition().X;
    int minY = figureElements_[0]->LocalPosition().Y;
    for (const auto& element : figureElements_) {
        minX = std::min(minX, element->LocalPosition().X);
        minY = std::min(minY, element->LocalPosition().Y);
    }
    // Cloning a triangle element recomputes its orientation from X, so an odd shift would flip
    // every element. With minX = 3 the shift is 2 and the smallest X becomes 1, still odd.
    const int shiftX = lattice == Lattice::Triangle ? TriangleFigure::EvenShift(minX) : minX;
    for (auto& element : figureElements_) {
        const Position p = element->LocalPosition();
        element = element->CloneWithNewPosition({p.X - shiftX, p.Y - minY});
    }

    // One unit size for the whole figure: its elements are of one kind.
    const float w = figureElements_[0]->Width();
    const float h = figureElements_[0]->Height();
    const auto plane = [&](Position p) -> PlanePoint {
        switch (lattice) {
        case Lattice::Hexagon:
            // Each row starts half a unit further along x, so (0, 1) lands at x = 0.5.
            return {static_cast<float>(p.X) + 0.5f * static_cast<float>(p.Y),
                    RowHeight * static_cast<float>(p.Y)};
        case Lattice::Triangle:
            return {w * 0.5f * static_cast<float>(p.X + p.Y), h * static_cast<float>(p.Y)};
        case Lattice::Square:
            break;
        }
        return {static_cast<float>(p.X), static_cast<float>(p.Y)};
    };

    // The anchor is whichever element comes first in the list, so it need not lie at a corner of
    // the box.
    const PlanePoint anchor = plane(figureElements_[0]->LocalPosition());
    PlanePoint low = anchor;
    PlanePoint high = anchor;
    for (const auto& element : figureElements_) {
        const PlanePoint p = plane(element->LocalPosition());
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    // The extremes are centres of units, so half a unit is added on every side. Square elements at
    // (0, 0) and (1, 0) give left = -0.5, width 2, height 1 and a local centre of (0.5, 0).
    const float left = low.x - 0.5f * w;
    const float bottom = low.y - 0.5f * h;
    width_ = high.x + 0.5f * w - left;
    height_ = high.y + 0.5f * h - bottom;
    const Engine::Vector2 centre{left + 0.5f * width_, bottom + 0.5f * height_};
    localCenter_ = centre - Engine::Vector2{anchor.x, anchor.y};
}

SquareFigure::SquareFigure(std::vector<FigureElementPtr> figureElements)
    : AbstractFigure(std::move(figureElements), Lattice::Square) {}

FigurePtr SquareFigure::GetNewFigure(std::vector<FigureElementPtr> figureElements) const {
    return std::make_shared<const SquareFigure>(std::move(figureElements));
}

HexagonFigure::HexagonFigure(std::vector<FigureElementPtr> figureElements)
    : AbstractFigure(std::move(figureElements), Lattice::Hexagon) {}

FigurePtr HexagonFigure::GetNewFigure(std::vector<FigureElementPtr> figureElements) const {
    return std::make_shared<const HexagonFigure>(std::move(figureElements));
}

TriangleFigure::TriangleFigure(std::vector<FigureElementPtr> figureElements)
    : AbstractFigure(std::move(figureElements), Lattice::Triangle) {}

FigurePtr TriangleFigure::GetNewFigure(std::vector<FigureElementPtr> figureElements) const {
    return std::make_shared<const TriangleFigure>(std::move(figureElements));
}

} // namespace Vantor::Quiltor
