#include "solver/Orientations.h"

#include "model/IFigure.h"
#include "model/IFigureElement.h"
#include "play/core/FigureRotation.h"

#include <algorithm>
#include <utility>

namespace Vantor::Quiltor {

namespace {

// A shape up to the translations the grid allows: moved so the smallest X and
// Y are 0, on triangles by an even X so that orientations stay, then sorted.
using ShapeKey = std::vector<std::pair<int, int>>;

ShapeKey KeyOf(const IFigure& figure, GameMode mode) {
    const auto& elements = figure.FigureElements();
    int minX = elements.at(0)->LocalPosition().X;
    int minY = elements[0]->LocalPosition().Y;
    for (const auto& element : elements) {
        minX = std::min(minX, element->LocalPosition().X);
        minY = std::min(minY, element->LocalPosition().Y);
    }
    if (EffectiveGameMode(mode) == GameMode::Triangle && minX % 2 != 0)
        --minX;
    ShapeKey key;
    for (const auto& element : elements)
        key.push_back({element->LocalPosition().X - minX, element->LocalPosition().Y - minY});
    std::sort(key.begin(), key.end());
    return key;
}

Orientation Describe(FigurePtr figure, int rotations) {
    Orientation orientation;
    orientation.Rotations = rotations;
    const auto& elements = figure->FigureElements();
    const Position anchor = elements.at(0)->LocalPosition();
    for (const auto& element : elements) {
        const Position p = element->LocalPosition();
        orientation.Offsets.push_back({p.X - anchor.X, p.Y - anchor.Y});
    }
    orientation.Figure = std::move(figure);
    return orientation;
}

} // namespace

std::vector<Orientation> EnumerateOrientations(const FigurePtr& figure, GameMode mode) {
    const int steps = RotationSteps(*figure);
    // Walk the whole cycle counter-clockwise, as pressing direction 1 does.
    std::vector<FigurePtr> cycle{figure};
    for (int k = 1; k < steps; ++k)
        cycle.push_back(RotateFigure(*cycle.back(), mode, 1));

    // Fewest presses first: 0, 1, -1, 2, -2, ... so a repeated shape keeps the
    // shorter way there.
    std::vector<Orientation> out;
    std::vector<ShapeKey> seen;
    for (int presses = 0; presses <= steps / 2; ++presses) {
        for (const int signedPresses : {presses, -presses}) {
            if (presses == 0 && signedPresses < 0)
                continue;
            if (signedPresses < 0 && presses * 2 == steps)
                continue;
            const int k = (signedPresses % steps + steps) % steps;
            Orientation orientation = Describe(cycle[static_cast<std::size_t>(k)], signedPresses);
            ShapeKey key = KeyOf(*orientation.Figure, mode);
            if (std::find(seen.begin(), seen.end(), key) != seen.end())
                continue;
            seen.push_back(std::move(key));
            out.push_back(std::move(orientation));
        }
    }
    return out;
}

} // namespace Vantor::Quiltor
