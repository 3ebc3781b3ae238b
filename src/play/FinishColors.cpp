/*
 * Works out the colours of a solved board and picks a backdrop and a rim that keep them visible.
 * FinishColors gathers the cell colours, WeakestContrast reduces them to the ratio of the cell
 * hardest to see, and both picture functions hold that ratio against 3. The rim is judged on the
 * backdrop already chosen, so changing how one is picked changes the other.
 */
#include "play/FinishColors.h"

#include "levels/ColorDifference.h"
#include "levels/Level.h"

#include <algorithm>
#include <cmath>

namespace Vantor::Quiltor {

namespace {

constexpr Engine::Color DarkBackdrop{0.09f, 0.1f, 0.13f, 1.0f};
constexpr Engine::Color LightBackdrop{0.97f, 0.96f, 0.93f, 1.0f};

float WeakestContrast(const std::vector<Engine::Color>& cells, Engine::Color backdrop) {
    float weakest = 21.0f;
    for (const Engine::Color c : cells)
        weakest = std::min(weakest, ContrastRatio(c, backdrop));
    return weakest;
}

} // namespace

Engine::Color GeneratedFinishColor(int number, int count) {
    const float m = static_cast<float>(count);
    const float k = static_cast<float>(number);
    // Of 4 figures, the first gets about (0.19, 0.14, 0.58) and the last about (0.75, 0.55, 0.83).
    return {k * 0.75f / m, k * 0.55f / m, k / m / 3.0f + 0.5f, 1.0f};
}

std::vector<Engine::Color> FinishColors(const Level& level) {
    if (!level.isGenerated)
        return {level.WinFillColor};
    std::vector<Engine::Color> colors;
    for (int k = 1; k <= level.FigureCount; ++k)
        colors.push_back(GeneratedFinishColor(k, level.FigureCount));
    return colors;
}

Engine::Color PictureBackdrop(const Level& level) {
    const std::vector<Engine::Color> cells = FinishColors(level);
    Engine::Color own = level.BackgroundColor;
    own.a = 1.0f;
    if (cells.empty() || WeakestContrast(cells, own) >= 3.0f)
        return own;
    Engine::Color best = own;
    // The comparison is strict, so on a tie the level's own background stays.
    for (const Engine::Color candidate : {DarkBackdrop, LightBackdrop})
        if (WeakestContrast(cells, candidate) > WeakestContrast(cells, best))
            best = candidate;
    return best;
}

Engine::Color PictureCellRim(const Level& level) {
    const std::vector<Engine::Color> cells = FinishColors(level);
    const Engine::Color backdrop = PictureBackdrop(level);
    if (cells.empty() || WeakestContrast(cells, backdrop) >= 3.0f)
        return Engine::Color::Clear();
    return ContrastRatio(DarkBackdrop, backdrop) > ContrastRatio(LightBackdrop, backdrop)
               ? DarkBackdrop
               : LightBackdrop;
}

} // namespace Vantor::Quiltor
