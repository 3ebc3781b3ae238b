#pragma once

#include "model/ModelFwd.h"

#include <string>
#include <vector>

namespace Vantor::Quiltor {

// Readable forms for error messages: the kind and the element positions,
// "FigureElementSquare(0, 0)", "[FigureElementSquare(0, 0), ...]",
// "SquareFigure[(0, 0), (1, 0)]".
std::string DescribeElement(const IFigureElement& element);
std::string DescribeElements(const std::vector<FigureElementPtr>& elements);
std::string DescribeFigure(const IFigure& figure);

} // namespace Vantor::Quiltor
