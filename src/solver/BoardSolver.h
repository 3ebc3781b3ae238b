#pragma once

#include "levels/GameMode.h"
#include "model/FigurePoolElement.h"
#include "model/ModelFwd.h"
#include "model/Position.h"
#include "solver/Orientations.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Vantor::Quiltor {

class IGameBoard;

// Where one pool figure goes: the presses of the rotation control from its
// current orientation, and the cell for its anchor element.
struct FigurePlacement {
    int FigureIndex = -1;
    // Positive counter-clockwise (direction 1), negative clockwise.
    int Rotations = 0;
    // Core position of element 0, as the board's CanSpawn takes it.
    Position Anchor;
    // The figure after those presses; the board accepts it at Anchor.
    FigurePtr Figure;
    // The cells it covers there, element by element.
    std::vector<Position> Cells;
};

// One placement for every figure the search was asked to place, in pool order.
struct Solution {
    std::vector<FigurePlacement> Placements;
};

// Finds placements for the unplaced figures of a pool, all at once, so that
// each lands where the board's placement rule lets it: on active cells that
// are no walls, covered by nothing else, of the element's orientation. Figures
// already on the board stay where they are unless named in `lifted`, which
// frees their cells and places them anew. Playable cells may be left over.
//
// The search is an exact cover over bitsets: every figure once, every cell at
// most once; when the figures' area equals the free cells, every cell exactly
// once. It branches on a cell only one placement can still cover, else on the
// figure with the fewest placements left.
class BoardSolver {
public:
    BoardSolver(const IGameBoard& board, const std::vector<FigurePoolElement>& pool, GameMode mode,
                const std::vector<int>& lifted = {});

    // A solution, or nothing when none exists.
    std::optional<Solution> Solve() const;
    // The number of solutions, stopping at `limit`. Figures that look alike
    // but are different pool entries count as different solutions.
    int CountSolutions(int limit) const;

private:
    struct Candidate {
        int figure;      // index into figures_
        int orientation; // index into the figure's orientations
        Position anchor;
        std::size_t mask; // offset of its first word in masks_
    };
    struct Piece {
        int poolIndex;
        std::vector<Orientation> orientations;
        int area;
    };
    class Search;

    void Build(const IGameBoard& board, const std::vector<FigurePoolElement>& pool, GameMode mode,
               const std::vector<int>& lifted);
    FigurePlacement PlacementOf(const Candidate& candidate) const;

    int sizeX_ = 0;
    int sizeY_ = 0;
    std::size_t words_ = 0;
    std::vector<std::uint64_t> occupied_;
    std::vector<std::uint64_t> masks_;
    std::vector<Piece> pieces_;
    std::vector<std::vector<int>> candidatesOf_; // per piece, indexes into candidates_
    std::vector<Candidate> candidates_;
    // Free cells minus the figures' area: how many cells may stay uncovered.
    int slack_ = 0;
};

} // namespace Vantor::Quiltor
