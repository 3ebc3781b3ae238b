/*
 * Tests the board's placement rule and the bookkeeping of which figure covers which cell. CanSpawn
 * answers without changing anything, TrySpawn applies the same rule and then moves the figure, and
 * DeleteFigure uncovers its cells. Figures are told apart by pointer, not by shape. Covering a
 * cell swaps in a new cell object, so tests can compare cell pointers to see whether the board was
 * touched at all.
 */
#include "ModelFixtures.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Vantor::Quiltor;
using namespace Vantor::Quiltor::Testing;

namespace {

// A figure of another kind with no elements: the figure classes refuse to be
// empty, so only a foreign implementation can reach the board's check.
class EmptyFigure final : public IFigure {
public:
    const std::vector<FigureElementPtr>& FigureElements() const override { return elements_; }
    float RotationAngle() const override { return 0.0f; }
    FigurePtr GetNewFigure(std::vector<FigureElementPtr>) const override { return nullptr; }
    Engine::Vector2 LocalCenter() const override { return {}; }
    float Width() const override { return 0.0f; }
    float Height() const override { return 0.0f; }

private:
    std::vector<FigureElementPtr> elements_;
};

// Which figure covers each cell, row 0 first: '-' none, otherwise the figure's letter.
std::vector<std::string> Coverage(const IGameBoard& board, const FigurePtr& a, const FigurePtr& b) {
    std::vector<std::string> rows;
    for (int y = 0; y < board.SizeY(); ++y) {
        std::string row;
        for (int x = 0; x < board.SizeX(); ++x) {
            const FigurePtr f = board.Item(x, y)->PlacedFigure();
            // The null test comes first; a '?' reveals a figure that is neither a nor b. Indexes
            // stay inside the board, where Item gives a cell.
            row += !f ? '-' : f == a ? 'a' : f == b ? 'b' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace

TEST(GameBoard, IndexerGivesNullOutsideTheBoard) {
    const GameBoard board(Cells({"...", "..."}));
    EXPECT_EQ(board.SizeX(), 3);
    EXPECT_EQ(board.SizeY(), 2);
    for (Position p : {Position{-1, 0}, Position{0, -1}, Position{3, 0}, Position{0, 2}})
        EXPECT_EQ(board.Item(p.X, p.Y), nullptr) << p;
    EXPECT_NE(board.Item(0, 0), nullptr);
    EXPECT_NE(board.Item(2, 1), nullptr);
}

TEST(GameBoard, CorePositionIsATranslationFromTheAnchor) {
    const GameBoard board(Cells({"."}));
    const FigurePtr bar = Square({{0, 0}, {1, 0}});
    // Each result is the target plus the element's offset from the first element: (4, 2) + (1, 0)
    // - (0, 0) = (5, 2) for index 1.
    EXPECT_EQ(board.GetCorePositionByPlacedFigure({4, 2}, *bar, 0), (Position{4, 2}));
    EXPECT_EQ(board.GetCorePositionByPlacedFigure({4, 2}, *bar, 1), (Position{5, 2}));
    // The anchor need not be the smallest element; no bounds are checked.
    const FigurePtr hook = Square({{1, 1}, {0, 0}});
    // (0, 0) + (0, 0) - (1, 1) gives (-1, -1), a position outside the board that is returned as it
    // is.
    EXPECT_EQ(board.GetCorePositionByPlacedFigure({0, 0}, *hook, 1), (Position{-1, -1}));
}

TEST(GameBoard, PlacementRule) {
    // Row 0: a wall at x = 2, an inactive cell at x = 3; row 1 free; "other" covers (0, 2).
    GameBoard board(Cells({"..# ", "....", "...."}));
    const FigurePtr other = Square({{0, 0}});
    ASSERT_TRUE(board.TrySpawn(other, {0, 2}));
    const FigurePtr bar = Square({{0, 0}, {1, 0}});
    // The bar is on the board before the cases run, covering (1, 1) and (2, 1), so its own cells
    // must not count as occupied when it is tested again.
    ASSERT_TRUE(board.TrySpawn(bar, {1, 1}));

    struct Case {
        const char* what;
        Position at;
        bool fits;
    };
    const Case cases[] = {
        {"free cells", {0, 0}, true},
        {"over its own cells", {1, 1}, true},
        {"half over its own cells", {2, 1}, true},
        {"off the left edge", {-1, 1}, false},
        {"off the right edge", {3, 1}, false},
        {"off the top", {0, 3}, false},
        {"below the bottom", {0, -1}, false},
        {"onto a wall", {1, 0}, false},
        {"onto an inactive cell", {3, 0}, false},
        {"onto another figure", {0, 2}, false},
    };
    // CanSpawn leaves the board as it is, so the cases do not depend on their order.
    for (const Case& c : cases)
        EXPECT_EQ(board.CanSpawn(bar, c.at), c.fits) << c.what;
}

TEST(GameBoard, TrianglesFitOnlyOnCellsOfTheirOrientation) {
    const GameBoard board(Cells({"......", "......"}, true));
    const FigurePtr pair = Triangle({{0, 0}, {1, 0}}); // upright, then inverse
    EXPECT_TRUE(board.CanSpawn(pair, {0, 0}));
    // Moving by an odd x puts the upright anchor on an inverse cell, so a pair fits at even
    // columns only.
    EXPECT_FALSE(board.CanSpawn(pair, {1, 0}));
    EXPECT_TRUE(board.CanSpawn(pair, {2, 1}));
    EXPECT_FALSE(board.CanSpawn(pair, {3, 1}));
    const FigurePtr inverseFirst = Triangle({{1, 0}, {2, 0}});
    // The elements stay at x = 1 and 2 because the shift for a minimum of 1 is 0. The inverse
    // anchor therefore needs an odd column.
    EXPECT_FALSE(board.CanSpawn(inverseFirst, {0, 0}));
    EXPECT_TRUE(board.CanSpawn(inverseFirst, {1, 0}));
}

TEST(GameBoard, FigureWithoutElementsIsRefused) {
    GameBoard board(Cells({".."}));
    const FigurePtr empty = std::make_shared<const EmptyFigure>();
    try {
        // An empty figure raises an exception, unlike a figure that merely does not fit, for which
        // TrySpawn returns false.
        board.TrySpawn(empty, {0, 0});
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid figure: Figure[], can not be empty");
    }
    EXPECT_EQ(board.Item(0, 0)->PlacedFigure(), nullptr);
}

TEST(GameBoard, TrySpawnMovesAFigureOrLeavesItWhereItWas) {
    GameBoard board(Cells({"....", "..#."}));
    const FigurePtr a = Square({{0, 0}, {1, 0}});
    const FigurePtr b = Square({{0, 0}});
    ASSERT_TRUE(board.TrySpawn(a, {0, 0}));
    ASSERT_TRUE(board.TrySpawn(b, {3, 0}));
    EXPECT_EQ(Coverage(board, a, b), (std::vector<std::string>{"aa-b", "----"}));

    EXPECT_FALSE(board.TrySpawn(a, {2, 0})); // would cover b
    EXPECT_FALSE(board.TrySpawn(a, {1, 1})); // would cover the wall
    // A refused move must leave the old placement whole, so the old cells may be cleared only once
    // the new position is known to fit.
    EXPECT_EQ(Coverage(board, a, b), (std::vector<std::string>{"aa-b", "----"}));

    // Cell (1, 0) belongs to both the old and the new placement. Clearing the old cells after
    // covering the new ones would leave it bare.
    EXPECT_TRUE(board.TrySpawn(a, {1, 0})); // overlaps its old cells
    EXPECT_EQ(Coverage(board, a, b), (std::vector<std::string>{"-aab", "----"}));
    EXPECT_TRUE(board.TrySpawn(a, {0, 1}));
    EXPECT_EQ(Coverage(board, a, b), (std::vector<std::string>{"---b", "aa--"}));
}

TEST(GameBoard, CoveringReplacesTheCellAndKeepsItsFlags) {
    GameBoard board(Cells({"...."}, true));
    const CellPtr before = board.Item(1, 0);
    const FigurePtr pair = Triangle({{0, 0}, {1, 0}});
    ASSERT_TRUE(board.TrySpawn(pair, {0, 0}));

    // The column is odd, so the inverse flag is true here and its loss in the replacement would
    // show.
    const CellPtr after = board.Item(1, 0);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->PlacedFigure(), pair);
    EXPECT_TRUE(after->IsActive());
    EXPECT_FALSE(after->IsWall());
    EXPECT_TRUE(after->IsInverse());
    // A cell fetched earlier still shows the state it had then.
    EXPECT_EQ(before->PlacedFigure(), nullptr);
}

TEST(GameBoard, DeleteFigure) {
    GameBoard board(Cells({"...", "..."}));
    const FigurePtr a = Square({{0, 0}, {0, 1}});
    const FigurePtr b = Square({{0, 0}});
    // Same shape as b but a different object, and not on the board.
    const FigurePtr absent = Square({{0, 0}});
    ASSERT_TRUE(board.TrySpawn(a, {0, 0}));
    ASSERT_TRUE(board.TrySpawn(b, {2, 1}));

    std::vector<CellPtr> cellsBefore;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y)
            cellsBefore.push_back(board.Item(x, y));
    // Neither call may replace a cell. Null is the delicate case: matching it against PlacedFigure
    // would hit every uncovered cell, which the pointer comparison below would expose.
    board.DeleteFigure(absent);
    board.DeleteFigure(nullptr);
    std::size_t i = 0;
    // Walks the cells in the order in which they were stored, so `i` stays in step.
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 2; ++y)
            EXPECT_EQ(board.Item(x, y), cellsBefore[i++]) << x << ", " << y;

    board.DeleteFigure(a);
    EXPECT_EQ(Coverage(board, a, b), (std::vector<std::string>{"---", "--b"}));
    // A figure of equal shape is still another figure.
    EXPECT_FALSE(board.CanSpawn(absent, {2, 1}));
}
