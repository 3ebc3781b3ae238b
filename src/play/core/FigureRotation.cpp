/*
 * Turns figures on square, hexagon and triangle lattices by going through real coordinates.
 * RotateFigure maps each cell to its centre, rotates that point about the first element's centre,
 * shifts it, and has CellAt read the result back as a cell. CellAt throws when the point misses
 * the lattice, so a wrong step angle cannot produce a distorted figure. ShufflePool applies such
 * turns to a whole pool, repeatably for a given seed.
 */
#include "play/core/FigureRotation.h"

#include "model/IFigure.h"
#include "model/IFigureElement.h"
#include "model/IFigurePool.h"
#include "model/ModelText.h"
#include "model/SeededRandom.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Vantor::Quiltor {

namespace {

// Cell centres in double precision: a turned centre lands within rounding
// noise of another centre, so reading it back is exact.
struct Point {
    double x;
    double y;
};

constexpr double RowHeight = std::numbers::sqrt3 / 2.0;
// An inverse triangle's centroid sits this much above its lattice point.
constexpr double TriangleRaise = std::numbers::sqrt3 / 6.0;
// Far above rounding noise, yet far below the smallest gap between centres, about 0.577 between
// neighbouring triangles.
constexpr double Tolerance = 1e-6;

bool IsOdd(int x) {
    // The bit test also holds for negative coordinates, where x % 2 would give -1.
    return (x & 1) != 0;
}

Point Centre(GameMode mode, Position p) {
    switch (EffectiveGameMode(mode)) {
    case GameMode::Hexagon:
        return {p.X + 0.5 * p.Y, RowHeight * p.Y};
    case GameMode::Triangle:
        return {0.5 * (p.X + p.Y), RowHeight * p.Y + (IsOdd(p.X) ? TriangleRaise : 0.0)};
    case GameMode::Square:
        break;
    }
    return {static_cast<double>(p.X), static_cast<double>(p.Y)};
}

bool Near(Point a, Point b) {
    return std::abs(a.x - b.x) < Tolerance && std::abs(a.y - b.y) < Tolerance;
}

int Round(double v) {
    return static_cast<int>(std::lround(v));
}

Position CellAt(GameMode mode, Point q, const IFigure& figure) {
    switch (EffectiveGameMode(mode)) {
    case GameMode::Hexagon: {
        const int y = Round(q.y / RowHeight);
        // Undoes the half-cell shift per row: the centre (1.5, 0.866) gives y = 1 and X = 1.5 -
        // 0.5 = 1.
        const Position p{Round(q.x - 0.5 * y), y};
        if (Near(Centre(mode, p), q))
            return p;
        break;
    }
    case GameMode::Triangle:
        // Tries the point as an upright triangle, then as an inverse one; the parity of X must
        // agree with the raise assumed. The centre (0.5, 0.289) yields X = 1 both times, which is
        // refused without the raise and accepted with it.
        for (const double raise : {0.0, TriangleRaise}) {
            const int y = Round((q.y - raise) / RowHeight);
            const Position p{Round(2.0 * q.x - y), y};
            if (IsOdd(p.X) == (raise != 0.0) && Near(Centre(mode, p), q))
                return p;
        }
        break;
    case GameMode::Square: {
        const Position p{Round(q.x), Round(q.y)};
        if (Near(Centre(mode, p), q))
            return p;
        break;
    }
    }
    // Only a figure whose step does not suit its lattice gets here.
    throw std::invalid_argument("Figure " + DescribeFigure(figure) +
                                " does not turn onto its grid");
}

} // namespace

FigurePtr RotateFigure(const IFigure& figure, GameMode mode, int direction) {
    const auto& elements = figure.FigureElements();
    if (elements.empty())
        throw std::invalid_argument("Invalid figure: " + DescribeFigure(figure) +
                                    ", can not be empty");
    const Position anchor = elements[0]->LocalPosition();
    const Point w0 = Centre(mode, anchor);
    // The pivot cell lands one step along X. On the triangle lattice this flips its parity, as a
    // 60-degree turn needs, because it makes an upright triangle an inverse one.
    const Point w1 = Centre(mode, {anchor.X + 1, anchor.Y});
    const double theta = static_cast<double>(figure.RotationAngle()) *
                         (direction >= 0 ? 1.0 : -1.0) * std::numbers::pi / 180.0;
    const double c = std::cos(theta);
    const double s = std::sin(theta);

    std::vector<FigureElementPtr> turned;
    turned.reserve(elements.size());
    for (const auto& element : elements) {
        const Point p = Centre(mode, element->LocalPosition());
        const double dx = p.x - w0.x;
        const double dy = p.y - w0.y;
        // On squares with a 90-degree step, cells (0,0) and (1,0) become (1,0) and (1,1).
        const Point q{dx * c - dy * s + w1.x, dx * s + dy * c + w1.y};
        turned.push_back(element->CloneWithNewPosition(CellAt(mode, q, figure)));
    }
    return figure.GetNewFigure(std::move(turned));
}

int RotationSteps(const IFigure& figure) {
    const float angle = figure.RotationAngle();
    // Written as a negation so that NaN is refused along with zero and negative angles.
    if (!(angle > 0.0f))
        throw std::invalid_argument("Figure " + DescribeFigure(figure) + " has no rotation step");
    return static_cast<int>(std::lround(360.0 / angle));
}

void ShufflePool(IFigurePool& pool, GameMode mode, int seed,
                 const std::function<void(int figureIndex)>& turned) {
    SeededRandom random(seed);
    const auto count = pool.FigurePoolElements().size();
    for (std::size_t i = 0; i < count; ++i) {
        const int index = static_cast<int>(i);
        int turns = 0;
        // The limit is drawn anew at every check, so the number and order of draws shape the
        // result for a seed. Placed figures are not turned but still use up draws.
        while (turns < random.Next(10)) {
            const FigurePoolElement& slot = pool.FigurePoolElements()[i];
            if (!slot.Placed()) {
                pool.ReplaceFigure(RotateFigure(*slot.Figure(), mode, 1), index);
                if (turned)
                    turned(index);
            }
            ++turns;
        }
    }
}

} // namespace Vantor::Quiltor
