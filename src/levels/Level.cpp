/*
 * Fills a level description in one of two ways: from painted cells, with size and figure count
 * derived from them, or from a number that seeds all random choices.
 */
#include "levels/Level.h"

#include "model/SeededRandom.h"

#include <algorithm>
#include <stdexcept>

namespace Vantor::Quiltor {

void Level::Build(std::string name, std::vector<LevelCell> levelCells,
                  Vantor::Quiltor::GameMode mode, std::int32_t seed, Engine::Color backgroundColor,
                  Engine::Color winFillColor, std::vector<Engine::Color> figureColors) {
    Name = std::move(name);
    GameMode = mode;
    Seed = seed;
    LevelCells = std::move(levelCells);
    FigureColors = std::move(figureColors);
    BackgroundColor = backgroundColor;
    WinFillColor = winFillColor;

    // The maxima below are dereferenced, so there has to be at least one cell.
    if (LevelCells.empty())
        throw std::invalid_argument("levelCells must contain cells");
    const auto byX = [](const LevelCell& a, const LevelCell& b) { return a.X < b.X; };
    const auto byY = [](const LevelCell& a, const LevelCell& b) { return a.Y < b.Y; };
    const auto byFigure = [](const LevelCell& a, const LevelCell& b) {
        return a.FigureIndex < b.FigureIndex;
    };
    // Coordinates count from 0, so a highest X of 4 gives SizeX 5. Figures count from 1, so the
    // highest index is the count itself, and 0 when no cell has a figure.
    SizeX = std::max_element(LevelCells.begin(), LevelCells.end(), byX)->X + 1;
    SizeY = std::max_element(LevelCells.begin(), LevelCells.end(), byY)->Y + 1;
    FigureCount = std::max_element(LevelCells.begin(), LevelCells.end(), byFigure)->FigureIndex;
}

void Level::BuildRandom(std::int32_t generatedIndex) {
    constexpr std::int32_t mostFigures = 8;
    // Integer division: numbers 0 to 49 give 0 and 120 gives 2, so the bounds of the draws widen
    // every fifty levels.
    const std::int32_t q = generatedIndex / 50;

    Seed = generatedIndex;
    SeededRandom random(generatedIndex);
    isGenerated = true;
    // The order of the four draws is what makes every generated level what it is.
    SizeX = std::min(random.Next(q) + 4, LargestGeneratedSide);
    SizeY = std::min(random.Next(q) + 4, LargestGeneratedSide);
    Name = "Generated " + std::to_string(generatedIndex);
    GameMode = static_cast<Vantor::Quiltor::GameMode>(random.Next(3));
    FigureCount = std::min(random.Next(q + 2) + 3, mostFigures);
}

} // namespace Vantor::Quiltor
