// The board of a generated level, grown from its seed.

#include "levels/AbstractGameBoardBuilder.h"
#include "levels/Level.h"
#include "levels/RandomBoardPalette.h"

#include "engine/math/HtmlColor.h"
#include "model/ICell.h"
#include "model/SeededRandom.h"

#include <algorithm>
#include <stdexcept>

namespace Vantor::Quiltor {

std::vector<Engine::Color> ParsePalette(const std::string_view* texts, std::size_t count) {
    std::vector<Engine::Color> colors;
    for (std::size_t i = 0; i < count; ++i)
        if (const auto color = Engine::ParseHtmlColor(texts[i]))
            colors.push_back(*color);
    return colors;
}

const std::vector<Engine::Color>& RandomBoardPalette() {
    static const std::vector<Engine::Color> palette =
        ParsePalette(RandomBoardPaletteTexts.data(), RandomBoardPaletteTexts.size());
    return palette;
}

namespace {

int Draw(SeededRandom& random, std::size_t n) {
    return random.Next(static_cast<std::int32_t>(n));
}

void EraseFirst(std::vector<Position>& list, Position p) {
    const auto it = std::find(list.begin(), list.end(), p);
    if (it != list.end())
        list.erase(it);
}

} // namespace

BoardBuild AbstractGameBoardBuilder::BuildRandom(const Level& level) const {
    return GrowRandomBoard(level, nullptr);
}

BoardBuild AbstractGameBoardBuilder::BuildRandomTraced(const Level& level,
                                                       RandomBoardTrace& trace) const {
    trace = RandomBoardTrace{};
    return GrowRandomBoard(level, &trace);
}

BoardBuild AbstractGameBoardBuilder::GrowRandomBoard(const Level& level,
                                                     RandomBoardTrace* trace) const {
    SeededRandom random(level.Seed);
    const std::int32_t figureCount = level.FigureCount;
    if (figureCount < 1)
        throw std::invalid_argument("figuresCount must be > 0");
    // A negative side gives no cells, never a positive product of two negatives.
    const long long cellCount =
        static_cast<long long>(std::max(sizeX, 0)) * static_cast<long long>(std::max(sizeY, 0));
    if (figureCount > cellCount)
        throw std::invalid_argument("figuresCount must be <= 0 sizeX * sizeY");

    CellGrid cells(sizeX, sizeY);
    Grid<std::int32_t> numbers(sizeX, sizeY, 0);
    // Which cells are free. `unfilled` lists them, each once, only until the seeds
    // are drawn from it by index; growth needs no more than their count.
    Grid<bool> isUnfilled(sizeX, sizeY, false);
    // The cells do not change while the figures grow: asked once, not at every look.
    Grid<bool> playable(sizeX, sizeY, false);
    std::vector<Position> unfilled;
    std::vector<Position> filled;
    unfilled.reserve(static_cast<std::size_t>(cellCount));

    for (int x = 0; x < sizeX; ++x) {
        for (int y = 0; y < sizeY; ++y) {
            cells(x, y) = BuildCell(Position(x, y), true, false);
            playable(x, y) = cells(x, y)->IsActive() && !cells(x, y)->IsWall();
            unfilled.emplace_back(x, y);
            isUnfilled(x, y) = true;
        }
    }
    const auto canAdd = [&](Position p) {
        return cells.Contains(p.X, p.Y) && playable(p.X, p.Y) && isUnfilled(p.X, p.Y);
    };
    std::size_t unfilledCount = 0;
    const auto commit = [&](Position p) {
        filled.push_back(p);
        if (isUnfilled(p.X, p.Y)) {
            --unfilledCount;
            isUnfilled(p.X, p.Y) = false;
        }
    };
    // Growth asks for the same cells' neighbours pass after pass.
    Grid<std::vector<Position>> neighbours(sizeX, sizeY);
    Grid<bool> neighboursKnown(sizeX, sizeY, false);
    const auto around = [&](Position s) -> const std::vector<Position>& {
        if (!neighboursKnown(s.X, s.Y)) {
            neighbours(s.X, s.Y) = GetPotentialNeighbours(s, cells);
            neighboursKnown(s.X, s.Y) = true;
        }
        return neighbours(s.X, s.Y);
    };

    for (std::int32_t i = 1; i <= figureCount; ++i) {
        const auto index = static_cast<std::size_t>(Draw(random, unfilled.size()));
        const Position p = unfilled[index];
        numbers(p.X, p.Y) = i;
        unfilled.erase(unfilled.begin() + static_cast<std::ptrdiff_t>(index));
        isUnfilled(p.X, p.Y) = false;
        filled.push_back(p);
        if (trace)
            trace->Seeds.push_back(p);
    }

    // Each figure's cells in scan order (X, then Y), kept up to date at every
    // commit instead of rescanning the grid each pass.
    const auto scanOrder = [](Position a, Position b) {
        return a.X != b.X ? a.X < b.X : a.Y < b.Y;
    };
    std::vector<std::vector<Position>> members(static_cast<std::size_t>(figureCount));
    for (std::int32_t i = 1; i <= figureCount; ++i)
        members[static_cast<std::size_t>(i - 1)].push_back(filled[static_cast<std::size_t>(i - 1)]);
    for (auto& list : members)
        std::sort(list.begin(), list.end(), scanOrder);

    unfilledCount = unfilled.size();
    std::vector<Position> sources;
    std::vector<Position> candidates;
    std::vector<Position> added;
    int idlePasses = 0;
    while (unfilledCount > 0) {
        sources.clear();
        for (const auto& list : members)
            sources.push_back(list[static_cast<std::size_t>(Draw(random, list.size()))]);

        added.clear();
        for (const Position s : sources) {
            candidates.clear();
            for (const Position p : around(s))
                if (canAdd(p))
                    candidates.push_back(p);
            if (candidates.empty())
                continue;
            const Position p =
                candidates[static_cast<std::size_t>(Draw(random, candidates.size()))];
            numbers(p.X, p.Y) = numbers(s.X, s.Y);
            added.push_back(p);
        }
        // A pass can give nothing when every drawn source is boxed in; only a
        // neighbour rule that leaves cells unreachable gives nothing for ever.
        // Look now and then rather than loop without end.
        idlePasses = added.empty() ? idlePasses + 1 : 0;
        if (idlePasses == 64) {
            idlePasses = 0;
            bool anyFree = false;
            for (const auto& list : members)
                for (const Position s : list)
                    for (const Position p : around(s))
                        anyFree = anyFree || canAdd(p);
            if (!anyFree)
                throw std::runtime_error("random board: " + std::to_string(unfilledCount) +
                                         " cells cannot be reached by any figure");
        }
        for (const Position p : added) {
            // A cell picked twice in one pass belongs to the later pick; list it once.
            if (isUnfilled(p.X, p.Y)) {
                auto& list = members[static_cast<std::size_t>(numbers(p.X, p.Y) - 1)];
                list.insert(std::upper_bound(list.begin(), list.end(), p, scanOrder), p);
            }
            commit(p);
        }
        if (trace)
            ++trace->GrowthPasses;
    }

    for (int wall = 0; wall < 3; ++wall) {
        if (filled.empty())
            continue;
        const auto index = static_cast<std::size_t>(Draw(random, filled.size()));
        const Position p = filled[index];
        const std::int32_t number = numbers(p.X, p.Y);
        int sameNumber = 0;
        for (int x = 0; x < sizeX; ++x)
            for (int y = 0; y < sizeY; ++y)
                sameNumber += numbers(x, y) == number ? 1 : 0;
        if (sameNumber < 2)
            continue;
        EraseFirst(filled, p);
        // Through BuildCell so that a triangle wall keeps its column's orientation.
        cells(p.X, p.Y) = BuildCell(p, true, true);
        numbers(p.X, p.Y) = 0;
        if (trace)
            trace->Walls.push_back(p);
    }

    FigureArray figures =
        MakeFiguresByFilledIndexes(cells, numbers, figureCount, RandomBoardPalette());
    return BoardBuild{std::move(cells), std::move(figures), std::move(numbers)};
}

} // namespace Vantor::Quiltor
