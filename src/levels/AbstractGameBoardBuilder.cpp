/*
 * Turns a level description into cells and cuts the playable ones into figures. BuildByLevel
 * validates and creates the cells, then MakeFigures collects the given numbers, draws seed cells,
 * grows them into regions and makes a figure from each region. These steps share one grid of
 * numbers, where 0 means no figure and k belongs to the figure stored at index k - 1. Their order
 * matters: growth needs the seeds, and figure making needs the finished grid. Grid kinds change
 * single steps by overriding the virtual methods.
 */
#include "levels/AbstractGameBoardBuilder.h"

#include "engine/random/Random.h"
#include "levels/Level.h"
#include "model/Cell.h"
#include "model/FigureElements.h"
#include "model/FigureSpriteColor.h"

#include <sstream>
#include <stdexcept>

namespace Vantor::Quiltor {

namespace {

// A missing cell counts as not playable. Walls are active cells too, so both flags have to be
// tested.
bool IsPlayable(const CellPtr& cell) {
    return cell && cell->IsActive() && !cell->IsWall();
}

std::string PositionText(int x, int y) {
    std::ostringstream text;
    text << Position(x, y);
    return text.str();
}

// Runs before the grid is allocated. Zero is accepted and gives an empty board.
void CheckSize(int sizeX, int sizeY) {
    if (sizeX < 0 || sizeY < 0)
        throw std::invalid_argument("board size must not be negative: " + std::to_string(sizeX) +
                                    " x " + std::to_string(sizeY));
}

} // namespace

BoardBuild AbstractGameBoardBuilder::BuildByLevel(const Level& level) const {
    CheckSize(level.SizeX, level.SizeY);
    CellGrid cells(level.SizeX, level.SizeY);
    for (const LevelCell& entry : level.LevelCells) {
        // Loaded files are checked already; this keeps a hand-made description
        // from writing outside the grid.
        if (!cells.Contains(entry.X, entry.Y))
            throw std::invalid_argument("LevelCells: " + PositionText(entry.X, entry.Y) +
                                        " lies outside the " + std::to_string(level.SizeX) + " x " +
                                        std::to_string(level.SizeY) + " board");
        const bool isActive =
            entry.Mode == ConstructorMode::active || entry.Mode == ConstructorMode::wall;
        const bool isWall = entry.Mode == ConstructorMode::wall;
        // Triangles alternate along X, so odd columns are the inverse ones. X is known to be
        // non-negative here, which keeps the remainder test valid.
        const bool isInverse = level.GameMode == GameMode::Triangle && entry.X % 2 == 1;
        // When entries repeat a position, the later cell replaces the earlier one, matching how
        // GetPositionAndFilledIndexes picks the number.
        cells(entry.X, entry.Y) = std::make_shared<Cell>(isActive, isWall, isInverse);
    }
    // Each position needs an entry, even one that is not part of the board; a null here means the
    // list skipped it.
    for (int x = 0; x < cells.SizeX(); ++x)
        for (int y = 0; y < cells.SizeY(); ++y)
            if (!cells(x, y))
                throw std::invalid_argument("LevelCells: no entry for " + PositionText(x, y));

    // Only the size is used. Going through BuildFigureArray makes a negative figure count throw
    // instead of reaching the loops.
    const int count = static_cast<int>(BuildFigureArray(level.FigureCount).size());
    Grid<std::int32_t> figureNumbers;
    FigureArray figures = MakeFigures(cells, count, level, figureNumbers);
    return BoardBuild{std::move(cells), std::move(figures), std::move(figureNumbers)};
}

CellGrid AbstractGameBoardBuilder::BuildBlank(int sizeX, int sizeY) const {
    CheckSize(sizeX, sizeY);
    CellGrid cells(sizeX, sizeY);
    // All cells are active, without walls and not inverse. The sizes are the parameters, which
    // hide the members of the same name.
    for (int x = 0; x < sizeX; ++x)
        for (int y = 0; y < sizeY; ++y)
            cells(x, y) = std::make_shared<Cell>(true, false, false);
    return cells;
}

// The position is ignored here; it is passed for kinds whose orientation depends on it.
CellPtr AbstractGameBoardBuilder::BuildCell(Position, bool isActive, bool isWall) const {
    return std::make_shared<Cell>(isActive, isWall, false);
}

FigureArray AbstractGameBoardBuilder::MakeFigures(const CellGrid& cells, int count,
                                                  const Level& level,
                                                  Grid<std::int32_t>& figureNumbers) const {
    // Must come before the first draw: the generator is global, and seeding it here makes the same
    // level yield the same figures.
    Engine::Random::InitState(level.Seed);
    // Multiplied as long long, since 50000 x 50000 would overflow an int. The count is then capped
    // at one figure per cell: 10 figures on a 3 x 3 board become 9.
    const long long total = static_cast<long long>(cells.SizeX()) * cells.SizeY();
    if (total < count)
        count = static_cast<int>(total);
    auto [positions, filled] = GetPositionAndFilledIndexes(cells, level);
    SetupRandomPoints(positions, count, filled);
    FillFigures(cells, filled);
    const std::vector<Engine::Color> colors(level.FigureColors.begin(), level.FigureColors.end());
    FigureArray figures = MakeFiguresByFilledIndexes(cells, filled, count, colors);
    // Moved out only after the figures have been made from it.
    figureNumbers = std::move(filled);
    return figures;
}

std::pair<std::vector<PositionWithFigureIndex>, Grid<std::int32_t>>
AbstractGameBoardBuilder::GetPositionAndFilledIndexes(const CellGrid& cells,
                                                      const Level& level) const {
    // The last entry naming a position decides its number; one pass over the
    // list gives the same answer as a search per cell.
    Grid<std::int32_t> given(cells.SizeX(), cells.SizeY(), 0);
    // The bounds test matters when the method is called with a grid smaller than the level
    // describes.
    for (const LevelCell& entry : level.LevelCells)
        if (given.Contains(entry.X, entry.Y))
            given(entry.X, entry.Y) = entry.FigureIndex;

    Grid<std::int32_t> filled(cells.SizeX(), cells.SizeY(), 0);
    std::vector<PositionWithFigureIndex> positions;
    for (int x = 0; x < cells.SizeX(); ++x) {
        for (int y = 0; y < cells.SizeY(); ++y) {
            // A number given to a wall or an inactive cell is dropped here, so it can neither grow
            // nor become part of a figure.
            if (!IsPlayable(cells(x, y)))
                continue;
            const std::int32_t number = given(x, y);
            // Positions are listed X first, then Y. Changing this order would change which cell a
            // given random draw selects.
            positions.emplace_back(Position(x, y), number);
            if (number != 0)
                filled(x, y) = number;
        }
    }
    return {std::move(positions), std::move(filled)};
}

void AbstractGameBoardBuilder::SetupRandomPoints(
    std::vector<PositionWithFigureIndex>& positionIndexes, int countOfFigures,
    Grid<std::int32_t>& filledIndexes) const {
    // The pointers stay valid because positionIndexes is modified in place and never resized.
    std::vector<PositionWithFigureIndex*> candidates;
    for (int i = 1; i <= countOfFigures; ++i) {
        candidates.clear();
        for (PositionWithFigureIndex& entry : positionIndexes)
            if (entry.FigureIndex == 0)
                candidates.push_back(&entry);
        // With no free cell left, the remaining numbers get no seed and nothing is drawn for them.
        // A fully assigned level therefore uses no random numbers here.
        if (candidates.empty())
            continue;
        const int r = Engine::Random::Range(0, static_cast<int>(candidates.size()));
        PositionWithFigureIndex& seed = *candidates[static_cast<std::size_t>(r)];
        // Recorded twice: in the list so that the cell is not drawn again, in the grid so that
        // growth can start from it.
        seed.FigureIndex = i;
        filledIndexes(seed.Position.X, seed.Position.Y) = i;
    }
}

void AbstractGameBoardBuilder::FillFigures(const CellGrid& cells,
                                           Grid<std::int32_t>& filledIndexes) const {
    Grow(cells, filledIndexes, [](Position p, const ICell&, std::vector<Position>& out) {
        // The order decides the shapes, because Grow takes the first free neighbour: right, left,
        // up, down.
        out = {{p.X + 1, p.Y}, {p.X - 1, p.Y}, {p.X, p.Y + 1}, {p.X, p.Y - 1}};
    });
}

// Each change fills one empty cell, so the loop must end. Updates are made in place and can spread
// within a pass: in a row of three, a seed at x = 0 fills the row in one pass, while a seed at x =
// 2 needs two. A last pass finds nothing to do. Playable cells that no region can reach stay 0.
void AbstractGameBoardBuilder::Grow(const CellGrid& cells, Grid<std::int32_t>& filledIndexes,
                                    const NeighbourRule& neighbours) {
    std::vector<Position> around;
    bool changed = true;
    while (changed) {
        changed = false;
        for (int x = 0; x < cells.SizeX(); ++x) {
            for (int y = 0; y < cells.SizeY(); ++y) {
                const CellPtr& source = cells(x, y);
                if (!IsPlayable(source) || filledIndexes(x, y) == 0)
                    continue;
                // The vector is reused, so the rule has to replace its contents rather than
                // append.
                neighbours(Position(x, y), *source, around);
                for (const Position n : around) {
                    if (!cells.Contains(n.X, n.Y) || !IsPlayable(cells(n.X, n.Y)) ||
                        filledIndexes(n.X, n.Y) != 0)
                        continue;
                    filledIndexes(n.X, n.Y) = filledIndexes(x, y);
                    changed = true;
                    // One cell per visit lets neighbouring regions share the space instead of the
                    // first one taking all it can reach.
                    break;
                }
            }
        }
    }
}

FigureArray AbstractGameBoardBuilder::MakeFiguresByFilledIndexes(
    const CellGrid&, const Grid<std::int32_t>& filledIndexes, int countOfFigures,
    const std::vector<Engine::Color>& colors) const {
    return MakeFiguresWith(filledIndexes, countOfFigures, colors, false,
                           [](Position local, FigureSpritePtr sprite) -> FigureElementPtr {
                               return std::make_shared<FigureElementSquare>(local,
                                                                            std::move(sprite));
                           });
}

FigureArray AbstractGameBoardBuilder::MakeFiguresWith(const Grid<std::int32_t>& filledIndexes,
                                                      int countOfFigures,
                                                      const std::vector<Engine::Color>& colors,
                                                      bool keepParity,
                                                      const ElementMaker& makeElement) const {
    FigureArray figures = GetFiguresArray(countOfFigures);
    for (int i = 1; i <= countOfFigures; ++i) {
        // Checked inside the loop, so a level without figures needs no colors.
        if (colors.empty())
            throw std::runtime_error("FigureColors is empty");
        // All elements of a figure share one sprite. Colors repeat when they run out: with 3
        // colors, figure 4 uses index 0 again.
        const FigureSpritePtr sprite = std::make_shared<FigureSpriteColor>(
            colors[static_cast<std::size_t>(i - 1) % colors.size()]);
        std::vector<FigureElementPtr> elements;
        Position origin;
        for (int x = 0; x < filledIndexes.SizeX(); ++x) {
            for (int y = 0; y < filledIndexes.SizeY(); ++y) {
                if (filledIndexes(x, y) != i)
                    continue;
                // The first cell in scan order becomes the origin. With keepParity an odd X is
                // lowered by one: a first cell at x = 3 gives origin 2, so it gets local X 1 and
                // stays odd.
                if (elements.empty())
                    origin = Position(keepParity && x % 2 == 1 ? x - 1 : x, y);
                // Local Y can be negative: with origin (1, 4), the cell (2, 3) becomes (1, -1).
                elements.push_back(makeElement(Position(x - origin.X, y - origin.Y), sprite));
            }
        }
        // A number without cells still reaches GetFigure, with an empty list, so the indexes stay
        // aligned.
        figures[static_cast<std::size_t>(i - 1)] = GetFigure(std::move(elements));
    }
    return figures;
}

FigureArray AbstractGameBoardBuilder::EmptyFigureArray(int size) {
    // Tested before the cast, which would turn a negative size into a huge one.
    if (size < 0)
        throw std::invalid_argument("figure array size must not be negative: " +
                                    std::to_string(size));
    return FigureArray(static_cast<std::size_t>(size));
}

} // namespace Vantor::Quiltor
