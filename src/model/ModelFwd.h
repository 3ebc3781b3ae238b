#pragma once

#include <memory>

namespace Vantor::Quiltor {

// Cells, figures, elements and colour sources never change once made; they are
// shared by pointer and compared by identity.
class ICell;
class IFigure;
class IFigureElement;
class IFigureSprite;

using CellPtr = std::shared_ptr<const ICell>;
using FigurePtr = std::shared_ptr<const IFigure>;
using FigureElementPtr = std::shared_ptr<const IFigureElement>;
using FigureSpritePtr = std::shared_ptr<const IFigureSprite>;

} // namespace Vantor::Quiltor
