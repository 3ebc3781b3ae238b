#pragma once

#include "engine/math/Color.h"

#include <string>
#include <vector>

namespace Vantor::Quiltor {

class Level;

// Colour measures on sRGB colours (alpha ignored).

// CIEDE2000 colour difference of two sRGB colours (alpha ignored), through
// CIELAB under D65: about 1 is the smallest difference people see side by
// side; below 10 two pieces are easily taken for one another.
float Ciede2000(Engine::Color a, Engine::Color b);

// A colour in CIELAB: lightness 0 to 100 and the two opponent axes.
struct CieLab {
    double l = 0.0, a = 0.0, b = 0.0;
};
double Ciede2000(const CieLab& p, const CieLab& q);

// WCAG 2 relative luminance of an sRGB colour, 0 (black) to 1 (white).
float RelativeLuminance(Engine::Color c);
// WCAG 2 contrast ratio of two opaque colours, 1 to 21.
float ContrastRatio(Engine::Color a, Engine::Color b);

// Below this difference two figure colours of a level are too close.
inline constexpr float MinFigureColorDifference = 10.0f;

// One line per pair of figures of `level` whose colours are too close, naming
// `source`, the figures and the difference; none when all stand apart.
std::vector<std::string> FigureColorWarnings(const Level& level, const std::string& source);

} // namespace Vantor::Quiltor
