/*
 * Turns positions, elements and figures into short text: a kind name followed by coordinates. The
 * kind comes from trying dynamic_cast against each concrete class in turn, and the coordinates
 * from the stream operator defined first, which the describing functions share. A class without a
 * test here reads as the plain fallback name.
 */
#include "model/ModelText.h"

#include "model/FigureElements.h"
#include "model/Figures.h"

#include <ostream>
#include <sstream>

namespace Vantor::Quiltor {

std::ostream& operator<<(std::ostream& out, Position position) {
    return out << '(' << position.X << ", " << position.Y << ')';
}

namespace {

const char* ElementKind(const IFigureElement& element) {
    if (dynamic_cast<const FigureElementSquare*>(&element))
        return "FigureElementSquare";
    if (dynamic_cast<const FigureElementHexagon*>(&element))
        return "FigureElementHexagon";
    if (dynamic_cast<const FigureElementTriangle*>(&element))
        return "FigureElementTriangle";
    return "FigureElement";
}

const char* FigureKind(const IFigure& figure) {
    if (dynamic_cast<const SquareFigure*>(&figure))
        return "SquareFigure";
    if (dynamic_cast<const HexagonFigure*>(&figure))
        return "HexagonFigure";
    if (dynamic_cast<const TriangleFigure*>(&figure))
        return "TriangleFigure";
    return "Figure";
}

} // namespace

std::string DescribeElement(const IFigureElement& element) {
    std::ostringstream out;
    out << ElementKind(element) << element.LocalPosition();
    return out.str();
}

std::string DescribeElements(const std::vector<FigureElementPtr>& elements) {
    std::string text = "[";
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // The separator goes before each entry but the first, so an empty list reads "[]".
        if (i > 0)
            text += ", ";
        // An empty pointer is written as null instead of being dereferenced, so a list with a gap
        // can still be reported.
        text += elements[i] ? DescribeElement(*elements[i]) : "null";
    }
    return text + "]";
}

std::string DescribeFigure(const IFigure& figure) {
    std::ostringstream out;
    out << FigureKind(figure) << '[';
    const auto& elements = figure.FigureElements();
    for (std::size_t i = 0; i < elements.size(); ++i)
        out << (i > 0 ? ", " : "") << elements[i]->LocalPosition();
    out << ']';
    return out.str();
}

} // namespace Vantor::Quiltor
