#pragma once

#include "engine/math/Color.h"
#include "levels/GameMode.h"
#include "levels/LevelCell.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Vantor::Quiltor {

// The description of one level: authored (cells and colours given) or generated
// (only size, grid kind, seed and figure count; the board is grown from the seed).
// The field names are those of the level files.
class Level {
public:
    static constexpr Engine::Color DefaultBackgroundColor{0.19607843f, 0.19607843f, 0.19607843f,
                                                          1.0f};
    // No side of a generated board is longer.
    static constexpr std::int32_t LargestGeneratedSide = 15;
    // No side of an authored board is longer: the constructor makes at most 15,
    // the shipped levels 18.
    static constexpr std::int32_t LargestAuthoredSide = 32;

    bool isGenerated = false;
    std::int32_t SizeX = 0;
    std::int32_t SizeY = 0;
    std::string Name;
    // Qualified: inside the class the bare name is this field.
    Vantor::Quiltor::GameMode GameMode = Vantor::Quiltor::GameMode::Square;
    std::int32_t Seed = 0;
    // Figures are numbered 1..FigureCount.
    std::int32_t FigureCount = 0;
    Engine::Color BackgroundColor = DefaultBackgroundColor;
    Engine::Color WinFillColor = Engine::Color::White();
    std::vector<LevelCell> LevelCells;
    // Figure k is drawn in FigureColors[(k - 1) % size].
    std::vector<Engine::Color> FigureColors;

    // Fills an authored description from painted cells and derives the size and
    // figure count from them. isGenerated is left as it is. With no cells it throws
    // std::invalid_argument after taking the other arguments; the derived fields
    // then keep their values.
    void Build(std::string name, std::vector<LevelCell> levelCells, Vantor::Quiltor::GameMode mode,
               std::int32_t seed, Engine::Color backgroundColor, Engine::Color winFillColor,
               std::vector<Engine::Color> figureColors);

    // Turns this description into generated level number generatedIndex (from 0,
    // never negative). The same number always gives the same fields.
    void BuildRandom(std::int32_t generatedIndex);

    bool operator==(const Level&) const = default;
};

} // namespace Vantor::Quiltor
