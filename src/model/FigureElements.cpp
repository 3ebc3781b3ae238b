/*
 * Builds the square, hexagon and triangle elements on one base that stores position, sprite and
 * orientation. Each clone method constructs its own kind again and hands on the same sprite
 * pointer, so orientation is worked out afresh and not copied.
 */
#include "model/FigureElements.h"

#include <utility>

namespace Vantor::Quiltor {

AbstractFigureElement::AbstractFigureElement(Position localPosition, FigureSpritePtr sprite,
                                             bool isInverse)
    : localPosition_(localPosition), sprite_(std::move(sprite)), isInverse_(isInverse) {}

FigureElementSquare::FigureElementSquare(Position localPosition, FigureSpritePtr sprite)
    : AbstractFigureElement(localPosition, std::move(sprite), false) {}

FigureElementPtr FigureElementSquare::CloneWithNewPosition(Position newPosition) const {
    return std::make_shared<const FigureElementSquare>(newPosition, Sprite());
}

FigureElementHexagon::FigureElementHexagon(Position localPosition, FigureSpritePtr sprite)
    : AbstractFigureElement(localPosition, std::move(sprite), false) {}

FigureElementPtr FigureElementHexagon::CloneWithNewPosition(Position newPosition) const {
    return std::make_shared<const FigureElementHexagon>(newPosition, Sprite());
}

// Orientation depends on X alone: X = 3 and X = -3 give an inverse element, X = 2 does not.
FigureElementTriangle::FigureElementTriangle(Position localPosition, FigureSpritePtr sprite)
    : AbstractFigureElement(localPosition, std::move(sprite), GetInverseStatus(localPosition)) {}

FigureElementPtr FigureElementTriangle::CloneWithNewPosition(Position newPosition) const {
    // A move by an odd number of columns flips the orientation; from X = 3 to X = 1 keeps it.
    return std::make_shared<const FigureElementTriangle>(newPosition, Sprite());
}

} // namespace Vantor::Quiltor
