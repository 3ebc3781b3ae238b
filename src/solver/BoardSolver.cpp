/*
 * Finds ways to put every figure still to be placed onto the free cells of a board without
 * overlap. Build, run by the constructor, lists the distinct placements of each figure as
 * candidates with a bit mask of the cells they cover, and works out the slack, the number of free
 * cells that must stay empty. Search then chooses one candidate per figure, depth first, on its
 * own copy of the occupied cells, so the solver itself stays unchanged between queries. Solve
 * stops at the first solution; CountSolutions goes on up to a limit.
 */
#include "solver/BoardSolver.h"

#include "model/ICell.h"
#include "model/IFigure.h"
#include "model/IFigureElement.h"
#include "model/IGameBoard.h"

#include <algorithm>
#include <bit>
#include <set>

namespace Vantor::Quiltor {

namespace {

bool Contains(const std::vector<int>& values, int value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

BoardSolver::BoardSolver(const IGameBoard& board, const std::vector<FigurePoolElement>& pool,
                         GameMode mode, const std::vector<int>& lifted) {
    Build(board, pool, mode, lifted);
}

void BoardSolver::Build(const IGameBoard& board, const std::vector<FigurePoolElement>& pool,
                        GameMode mode, const std::vector<int>& lifted) {
    // Negative sizes count as an empty board. The word count rounds up, so 64 cells need 1 word
    // and 65 need 2, and even a board without cells keeps one word.
    sizeX_ = std::max(board.SizeX(), 0);
    sizeY_ = std::max(board.SizeY(), 0);
    const int cellCount = sizeX_ * sizeY_;
    words_ = std::max<std::size_t>(1, (static_cast<std::size_t>(cellCount) + 63) / 64);

    std::vector<FigurePtr> liftedFigures;
    // A lifted index outside the pool makes at() throw std::out_of_range; a negative one does too,
    // since it converts to a huge unsigned number.
    for (const int index : lifted)
        liftedFigures.push_back(pool.at(static_cast<std::size_t>(index)).Figure());

    // Everything that cannot take an element counts as occupied from the start,
    // including the bits past the last cell.
    occupied_.assign(words_, ~std::uint64_t{0});
    // Filled for free cells alone; the fit test below reads it after isFree has agreed.
    std::vector<char> inverse(static_cast<std::size_t>(cellCount), 0);
    int freeCells = 0;
    for (int y = 0; y < sizeY_; ++y)
        for (int x = 0; x < sizeX_; ++x) {
            const CellPtr cell = board.Item(x, y);
            if (!cell || !cell->IsActive() || cell->IsWall())
                continue;
            // A covered cell still counts as free when its figure is among the lifted ones, which
            // are to be placed anew.
            const FigurePtr covering = cell->PlacedFigure();
            if (covering && std::find(liftedFigures.begin(), liftedFigures.end(), covering) ==
                                liftedFigures.end())
                continue;
            // Cells are numbered row by row: on a board 10 wide, x = 4 and y = 7 give bit 74,
            // which is bit 10 of word 1.
            const int bit = y * sizeX_ + x;
            occupied_[static_cast<std::size_t>(bit) / 64] &= ~(std::uint64_t{1} << (bit % 64));
            inverse[static_cast<std::size_t>(bit)] = cell->IsInverse() ? 1 : 0;
            ++freeCells;
        }
    // The bounds come first because an x past the edge would otherwise name a cell of the
    // neighbouring row.
    const auto isFree = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= sizeX_ || y >= sizeY_)
            return false;
        const int bit = y * sizeX_ + x;
        return (occupied_[static_cast<std::size_t>(bit) / 64] >> (bit % 64) & 1) == 0;
    };

    int area = 0;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        const int poolIndex = static_cast<int>(i);
        // A placed figure that is not lifted stays where it is; its cells were left occupied
        // above.
        if (pool[i].Placed() && !Contains(lifted, poolIndex))
            continue;
        Piece piece{poolIndex, EnumerateOrientations(pool[i].Figure(), mode), 0};
        // Pieces are numbered without gaps, unlike the pool. With figures 0 and 2 of four already
        // placed, piece 0 is pool figure 1 and piece 1 is pool figure 3; poolIndex keeps the way
        // back.
        const int pieceIndex = static_cast<int>(pieces_.size());
        std::vector<int> mine;
        // Kept separately for each figure, so two equal figures both get their full lists, and
        // swapping them counts as another solution.
        std::set<std::vector<std::uint64_t>> seen;
        std::vector<std::uint64_t> mask(words_);
        for (std::size_t o = 0; o < piece.orientations.size(); ++o) {
            const Orientation& orientation = piece.orientations[o];
            const auto& elements = orientation.Figure->FigureElements();
            for (int ay = 0; ay < sizeY_; ++ay)
                for (int ax = 0; ax < sizeX_; ++ax) {
                    std::fill(mask.begin(), mask.end(), 0);
                    bool fits = true;
                    for (std::size_t e = 0; e < elements.size() && fits; ++e) {
                        const int x = ax + orientation.Offsets[e].X;
                        const int y = ay + orientation.Offsets[e].Y;
                        const int bit = y * sizeX_ + x;
                        // The cell and the element must agree on being inverse. For a position off
                        // the board the bit number means nothing, but isFree fails first and it is
                        // not used as an index.
                        fits = isFree(x, y) && (inverse[static_cast<std::size_t>(bit)] != 0) ==
                                                   elements[e]->IsInverse();
                        if (fits)
                            mask[static_cast<std::size_t>(bit) / 64] |= std::uint64_t{1}
                                                                        << (bit % 64);
                    }
                    // Another orientation may cover the very same cells from a
                    // different anchor; one of them is enough.
                    if (!fits || !seen.insert(mask).second)
                        continue;
                    // The candidate's number and its mask offset are both taken before the vectors
                    // grow, so they name the entries about to be added. The masks lie end to end,
                    // words_ entries for each candidate.
                    mine.push_back(static_cast<int>(candidates_.size()));
                    candidates_.push_back(
                        {pieceIndex, static_cast<int>(o), {ax, ay}, masks_.size()});
                    masks_.insert(masks_.end(), mask.begin(), mask.end());
                }
        }
        // A cell counts once even if two elements named it.
        std::set<std::pair<int, int>> cells;
        // The first orientation stands for the others here; at(0) throws std::out_of_range when a
        // figure has none.
        for (const Position offset : piece.orientations.at(0).Offsets)
            cells.insert({offset.X, offset.Y});
        piece.area = static_cast<int>(cells.size());
        area += piece.area;
        pieces_.push_back(std::move(piece));
        candidatesOf_.push_back(std::move(mine));
    }
    // With 20 free cells and figures covering 18, two cells stay empty in any solution. A negative
    // slack means the figures cannot all fit.
    slack_ = freeCells - area;
}

// Translates back into the caller's terms: the pool index instead of the piece number, and board
// cells made by adding the anchor to the offsets.
FigurePlacement BoardSolver::PlacementOf(const Candidate& candidate) const {
    const Piece& piece = pieces_[static_cast<std::size_t>(candidate.figure)];
    const Orientation& orientation =
        piece.orientations[static_cast<std::size_t>(candidate.orientation)];
    FigurePlacement placement;
    placement.FigureIndex = piece.poolIndex;
    placement.Rotations = orientation.Rotations;
    placement.Anchor = candidate.anchor;
    placement.Figure = orientation.Figure;
    for (const Position offset : orientation.Offsets)
        placement.Cells.push_back({candidate.anchor.X + offset.X, candidate.anchor.Y + offset.Y});
    return placement;
}

// Depth-first search over the candidates still compatible with the cells taken
// so far. Each level filters every remaining figure's list into one shared
// buffer, so a node costs one pass over the surviving candidates.
class BoardSolver::Search {
public:
    // In chosen_, indexed by piece, -1 marks a figure without a candidate yet.
    Search(const BoardSolver& solver, int limit)
        : solver_(solver), limit_(limit), occupied_(solver.occupied_),
          chosen_(solver.pieces_.size(), -1), once_(solver.words_), twice_(solver.words_) {}

    // With no figure to place and a positive limit, the empty list of ranges reaches Node and
    // counts as one solution without placements.
    void Run() {
        if (solver_.slack_ < 0 || limit_ <= 0)
            return;
        std::vector<Range> ranges;
        for (std::size_t p = 0; p < solver_.pieces_.size(); ++p) {
            const auto& mine = solver_.candidatesOf_[p];
            const std::size_t begin = buffer_.size();
            buffer_.insert(buffer_.end(), mine.begin(), mine.end());
            ranges.push_back({static_cast<int>(p), begin, buffer_.size()});
        }
        Node(ranges);
    }

    int Count() const { return count_; }
    const std::vector<int>& First() const { return first_; }

private:
    // Positions in buffer_ instead of pointers, because the buffer grows during the search and may
    // move in memory.
    struct Range {
        int piece;
        std::size_t begin;
        std::size_t end;
    };

    const std::uint64_t* Mask(int candidate) const {
        return &solver_.masks_[solver_.candidates_[static_cast<std::size_t>(candidate)].mask];
    }

    bool Fits(int candidate) const {
        const std::uint64_t* mask = Mask(candidate);
        for (std::size_t w = 0; w < solver_.words_; ++w)
            if ((mask[w] & occupied_[w]) != 0)
                return false;
        return true;
    }

    // Exclusive or makes this its own undo. It adds a candidate correctly only if none of its
    // cells is taken, which the filtering in Expand has ensured by then.
    void Toggle(int candidate) {
        const std::uint64_t* mask = Mask(candidate);
        for (std::size_t w = 0; w < solver_.words_; ++w)
            occupied_[w] ^= mask[w];
    }

    // Returns true when the search should stop.
    bool Node(const std::vector<Range>& ranges) {
        // No figure is left, so chosen_ holds a complete solution. The first one is copied, since
        // chosen_ is cleared again on the way back.
        if (ranges.empty()) {
            if (count_ == 0)
                first_ = chosen_;
            return ++count_ >= limit_;
        }
        // Lists added below this node are cut off here, whichever way Expand returns; the parent's
        // lists lie before base and survive.
        const std::size_t base = buffer_.size();
        const bool stop = Expand(ranges);
        buffer_.resize(base);
        return stop;
    }

    bool Expand(const std::vector<Range>& ranges) {
        std::vector<Range> next;
        next.reserve(ranges.size());
        for (const Range& range : ranges) {
            const std::size_t begin = buffer_.size();
            for (std::size_t i = range.begin; i < range.end; ++i) {
                const int candidate = buffer_[i];
                if (Fits(candidate))
                    buffer_.push_back(candidate);
            }
            // A figure with nowhere left to go ends this branch at once.
            if (buffer_.size() == begin)
                return false;
            next.push_back({range.piece, begin, buffer_.size()});
        }

        // Cells no candidate reaches stay empty for good; more of them than
        // the slack allows is a dead end. With no slack left to spend, a cell
        // that one candidate alone reaches decides that candidate.
        std::fill(once_.begin(), once_.end(), 0);
        std::fill(twice_.begin(), twice_.end(), 0);
        // once_ gathers cells that some candidate reaches, twice_ those that at least two reach.
        // twice_ must be updated first, or a cell would count against itself: masks 0110 and 0011
        // give twice 0010 and once 0111.
        for (const Range& range : next)
            for (std::size_t i = range.begin; i < range.end; ++i) {
                const std::uint64_t* mask = Mask(buffer_[i]);
                for (std::size_t w = 0; w < solver_.words_; ++w) {
                    twice_[w] |= once_[w] & mask[w];
                    once_[w] |= mask[w];
                }
            }
        int dead = 0;
        // Bits past the last cell are set in occupied_, so they do not count as dead cells.
        for (std::size_t w = 0; w < solver_.words_; ++w)
            dead += std::popcount(~occupied_[w] & ~once_[w]);
        if (dead > solver_.slack_)
            return false;

        std::size_t pick = 0;
        // An index into buffer_, not a candidate number; the largest size_t stands for none found.
        std::size_t only = static_cast<std::size_t>(-1);
        // The dead cells already use up the slack, so the remaining free cells must all be
        // covered, and a cell with one candidate left has no other way.
        if (dead == solver_.slack_) {
            for (std::size_t w = 0; w < solver_.words_ && only == static_cast<std::size_t>(-1);
                 ++w) {
                const std::uint64_t forced = ~occupied_[w] & once_[w] & ~twice_[w];
                if (forced == 0)
                    continue;
                // Keeps the lowest set bit: 01100 gives 00100. One forced cell is enough, because
                // the next level looks again with that candidate placed.
                const std::uint64_t bit = forced & (~forced + 1);
                for (std::size_t r = 0; r < next.size() && only == static_cast<std::size_t>(-1);
                     ++r)
                    for (std::size_t i = next[r].begin; i < next[r].end; ++i)
                        if ((Mask(buffer_[i])[w] & bit) != 0) {
                            pick = r;
                            only = i;
                            break;
                        }
            }
        }
        // Otherwise the figure with the fewest candidates goes first, which keeps the branching
        // small; on a tie the earlier range wins.
        if (only == static_cast<std::size_t>(-1)) {
            for (std::size_t r = 1; r < next.size(); ++r)
                if (next[r].end - next[r].begin < next[pick].end - next[pick].begin)
                    pick = r;
        }

        // Copied, because erasing the entry from next would leave a reference pointing at another
        // range.
        const Range chosen = next[pick];
        next.erase(next.begin() + static_cast<std::ptrdiff_t>(pick));
        const std::size_t from = only == static_cast<std::size_t>(-1) ? chosen.begin : only;
        const std::size_t to = only == static_cast<std::size_t>(-1) ? chosen.end : only + 1;
        // For a forced candidate the loop runs once. buffer_ may grow inside Node but is cut back
        // before it returns, so the index i still names the same list entry.
        for (std::size_t i = from; i < to; ++i) {
            const int candidate = buffer_[i];
            Toggle(candidate);
            chosen_[static_cast<std::size_t>(chosen.piece)] = candidate;
            const bool stop = Node(next);
            // Undone before stop is looked at, so the cells and choices are restored on both ways
            // out.
            Toggle(candidate);
            chosen_[static_cast<std::size_t>(chosen.piece)] = -1;
            if (stop)
                return true;
        }
        return false;
    }

    const BoardSolver& solver_;
    int limit_;
    int count_ = 0;
    std::vector<std::uint64_t> occupied_;
    std::vector<int> chosen_;
    std::vector<int> first_;
    // Used as a stack: first the full lists of the figures, then the filtered lists of each deeper
    // level.
    std::vector<int> buffer_;
    // Scratch shared by all levels. A recursive call overwrites both this and twice_, so Expand
    // reads them only before it descends.
    std::vector<std::uint64_t> once_;
    std::vector<std::uint64_t> twice_;
};

std::optional<Solution> BoardSolver::Solve() const {
    Search search(*this, 1);
    search.Run();
    if (search.Count() == 0)
        return std::nullopt;
    Solution solution;
    // The choices are indexed by piece, so the placements come out in pool order, one for each
    // figure that was to be placed.
    for (const int candidate : search.First())
        solution.Placements.push_back(
            PlacementOf(candidates_[static_cast<std::size_t>(candidate)]));
    return solution;
}

// The result never exceeds a positive limit: a limit of 2 is enough to tell a single solution from
// several without counting them all. A limit of 0 or less gives 0.
int BoardSolver::CountSolutions(int limit) const {
    Search search(*this, limit);
    search.Run();
    return search.Count();
}

} // namespace Vantor::Quiltor
