/*
 * Measures how different two colors look and warns about figures that are hard to tell apart.
 * Colors are decoded to linear light, converted to Lab and compared with CIEDE2000; luminance and
 * contrast use the same decoding but skip Lab. FigureColorWarnings applies the difference to each
 * pair of figures in a level.
 */
#include "levels/ColorDifference.h"

#include "levels/Level.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace Vantor::Quiltor {

namespace {

using Lab = CieLab;

double Linear(double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

Lab ToLab(Engine::Color c) {
    const double r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
    // sRGB to XYZ, relative to the D65 white.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const auto f = [](double t) {
        // The cube root is replaced by a straight line near black, where its slope would grow
        // without bound. White gives f = 1 on each axis, hence L = 100 with a and b near 0.
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double Degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// Returns degrees from 0 up to 360: b = -1 with a = 0 gives -90, stored as 270. A neutral color
// has no hue and gets 0.
double Hue(double b, double a) {
    if (a == 0.0 && b == 0.0)
        return 0.0;
    const double h = Degrees(std::atan2(b, a));
    return h < 0.0 ? h + 360.0 : h;
}

} // namespace

// After Sharma, Wu and Dalal, "The CIEDE2000 color-difference formula:
// implementation notes" (2005), with kL = kC = kH = 1.
double Ciede2000(const CieLab& p, const CieLab& q) {
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    // Stretches the a axis for weak colors: g is 0.5 at zero chroma and approaches 0 for strong
    // ones. Chroma and hue must then be computed from the stretched values.
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * p.a, a2 = (1.0 + g) * q.a;
    const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    const double h1 = Hue(p.b, a1), h2 = Hue(q.b, a2);

    const double dL = q.l - p.l;
    const double dC = c2p - c1p;
    double dh = 0.0;
    // If either color is neutral, the hue difference stays 0. Otherwise the shorter way round is
    // taken: from 350 to 10 gives -340, corrected to 20.
    if (c1p * c2p != 0.0) {
        dh = h2 - h1;
        if (dh > 180.0)
            dh -= 360.0;
        else if (dh < -180.0)
            dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2.0));

    const double lMean = (p.l + q.l) / 2.0;
    const double cMean = (c1p + c2p) / 2.0;
    double hMean = h1 + h2;
    // The mean must lie on the shorter arc: 10 and 340 sum to 350, become 710 and give 355, not
    // 175. With a neutral color the sum is already the other color's hue, so it is not halved.
    if (c1p * c2p != 0.0) {
        if (std::abs(h1 - h2) > 180.0)
            hMean += hMean < 360.0 ? 360.0 : -360.0;
        hMean /= 2.0;
    }
    const double t =
        1.0 - 0.17 * std::cos(Radians(hMean - 30.0)) + 0.24 * std::cos(Radians(2.0 * hMean)) +
        0.32 * std::cos(Radians(3.0 * hMean + 6.0)) - 0.20 * std::cos(Radians(4.0 * hMean - 63.0));
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cMeanP7 = std::pow(cMean, 7.0);
    const double rc = 2.0 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7.0)));
    const double sl =
        1.0 + 0.015 * std::pow(lMean - 50.0, 2.0) / std::sqrt(20.0 + std::pow(lMean - 50.0, 2.0));
    const double sc = 1.0 + 0.045 * cMean;
    const double sh = 1.0 + 0.015 * cMean * t;
    // Couples the chroma and hue terms, mainly for blues, as dTheta peaks at a hue of 275 degrees.
    const double rt = -std::sin(Radians(2.0 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2.0) + std::pow(dC / sc, 2.0) + std::pow(dH / sh, 2.0) +
                     rt * (dC / sc) * (dH / sh));
}

float RelativeLuminance(Engine::Color c) {
    return static_cast<float>(0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b));
}

float ContrastRatio(Engine::Color a, Engine::Color b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    // The order of the colors does not matter. The added 0.05 avoids dividing by zero for black;
    // black against white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

float Ciede2000(Engine::Color a, Engine::Color b) {
    return static_cast<float>(Ciede2000(ToLab(a), ToLab(b)));
}

std::vector<std::string> FigureColorWarnings(const Level& level, const std::string& source) {
    std::vector<std::string> warnings;
    const int n = static_cast<int>(level.FigureColors.size());
    // The test for no colors also protects the remainder below from a zero divisor.
    if (level.isGenerated || n == 0)
        return warnings;
    // Repeats colors the way figure making does: with 3 colors, figures 1 and 4 match and their
    // difference is 0.
    const auto color = [&](int figure) { return level.FigureColors[(figure - 1) % n]; };
    for (int i = 1; i <= level.FigureCount; ++i)
        for (int j = i + 1; j <= level.FigureCount; ++j) {
            const float d = Ciede2000(color(i), color(j));
            // A difference exactly at the limit is accepted.
            if (d >= MinFigureColorDifference)
                continue;
            std::ostringstream line;
            line.precision(2);
            line << std::fixed << source << ": FigureColors: figures " << i << " and " << j
                 << " are hard to tell apart (CIEDE2000 difference " << d << ", below "
                 << MinFigureColorDifference << ")";
            warnings.push_back(line.str());
        }
    return warnings;
}

} // namespace Vantor::Quiltor
