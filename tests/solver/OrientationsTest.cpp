/*
 * Checks figure rotation and the list of orientations against hand-worked tables for square,
 * hexagon and triangle cells. The first two tests pin down a single step and show that steps undo
 * each other and close into a full turn. The last one then takes that same step as its yardstick,
 * collecting the shapes that pressing gives and demanding the same set from the enumeration.
 * Shapes are compared up to translation, except in the single-step table, where exact positions
 * and element order count.
 */
#include "solver/Orientations.h"
#include "model/ModelFixtures.h"
#include "play/core/FigureRotation.h"
#include "solver/SolverFixtures.h"

#include <gtest/gtest.h>

#include <set>

namespace Vantor::Quiltor {
namespace {

using Testing::Elements;
using Testing::Positions;
using Testing::Shape;

FigurePtr Hexagon(std::initializer_list<Position> positions) {
    return std::make_shared<const HexagonFigure>(Testing::Elements<FigureElementSquare>(positions));
}

FigurePtr Make(GameMode mode, std::initializer_list<Position> positions) {
    switch (mode) {
    case GameMode::Hexagon:
        return Hexagon(positions);
    case GameMode::Triangle:
        return Testing::Triangle(positions);
    default:
        return Testing::Square(positions);
    }
}

TEST(FigureRotation, OneCounterClockwiseStepTurnsCellsAboutTheAnchor) {
    struct Case {
        GameMode mode;
        // The list does not own its elements. The braces in the table below initialise it
        // directly, which keeps the elements alive as long as the table; a list assigned from a
        // temporary would dangle.
        std::initializer_list<Position> before;
        std::vector<Position> after; // element order kept, normalised
    };
    const Case cases[] = {
        // A square bar stands up; the L turns its foot to the left.
        {GameMode::Square, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {0, 1}, {0, 2}}},
        {GameMode::Square, {{0, 0}, {0, 1}, {1, 0}}, {{1, 0}, {0, 0}, {1, 1}}},
        // Axial hexagons: the east neighbour becomes the north-east one.
        {GameMode::Hexagon, {{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}},
        {GameMode::Hexagon, {{0, 0}, {0, 1}}, {{1, 0}, {0, 1}}},
        // An upright triangle with its right neighbour: the anchor turns into
        // an inverse triangle whose upper neighbour is the other element.
        {GameMode::Triangle, {{0, 0}, {1, 0}}, {{1, 0}, {0, 1}}},
        {GameMode::Triangle, {{0, 0}}, {{1, 0}}},
        {GameMode::Triangle, {{1, 0}}, {{0, 0}}},
    };
    for (const Case& c : cases) {
        const FigurePtr figure = Make(c.mode, c.before);
        const FigurePtr turned = RotateFigure(*figure, c.mode, 1);
        EXPECT_EQ(Positions(*turned), c.after) << static_cast<int>(c.mode);
        // On triangles an odd X means an inverse cell, so the flag has to follow the new column:
        // the lone upright at (0, 0) turns to (1, 0) and must report inverse. In the other modes
        // it stays false even at odd X.
        for (const auto& element : turned->FigureElements())
            EXPECT_EQ(element->IsInverse(),
                      element->LocalPosition().X % 2 != 0 && c.mode == GameMode::Triangle);
    }
}

TEST(FigureRotation, AFullTurnAndABackwardStepUndoEachOther) {
    const FigurePtr figures[] = {
        Make(GameMode::Square, {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}}),
        Make(GameMode::Hexagon, {{0, 0}, {1, 0}, {1, 1}, {3, 1}, {0, 2}}),
        Make(GameMode::Triangle, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {2, 1}, {1, 1}}),
        Make(GameMode::Triangle, {{1, 0}, {0, 1}, {1, 1}, {2, 1}}),
    };
    const GameMode modes[] = {GameMode::Square, GameMode::Hexagon, GameMode::Triangle,
                              GameMode::Triangle};
    for (int i = 0; i < 4; ++i) {
        const GameMode mode = modes[i];
        const FigurePtr start = figures[i];
        FigurePtr figure = start;
        for (int k = 0; k < RotationSteps(*start); ++k) {
            const FigurePtr next = RotateFigure(*figure, mode, 1);
            // Shape sorts and shifts the positions, so a figure that comes back displaced or with
            // its elements reordered still counts as undone.
            EXPECT_EQ(Shape(*RotateFigure(*next, mode, -1), mode), Shape(*figure, mode));
            // Direction 0 counts as counter-clockwise.
            EXPECT_EQ(Shape(*RotateFigure(*figure, mode, 0), mode), Shape(*next, mode));
            figure = next;
        }
        EXPECT_EQ(Shape(*figure, mode), Shape(*start, mode)) << i;
    }
}

// The shapes repeated presses of the rotation control give, up to translation.
using ShapeSet = std::set<std::vector<std::pair<int, int>>>;

// Turns positions into pairs, whose built-in ordering lets std::set sort the shapes and drop
// repeats.
std::vector<std::pair<int, int>> Key(const IFigure& figure, GameMode mode) {
    std::vector<std::pair<int, int>> key;
    for (const Position p : Shape(figure, mode))
        key.push_back({p.X, p.Y});
    return key;
}

// Twelve presses are three full turns of four steps or two of six, so one bound serves all modes.
// Each shape is stored before the next press, which includes the start itself.
ShapeSet ShapesByPressing(const FigurePtr& start, GameMode mode) {
    ShapeSet shapes;
    FigurePtr figure = start;
    for (int k = 0; k < 12; ++k) {
        shapes.insert(Key(*figure, mode));
        figure = RotateFigure(*figure, mode, 1);
    }
    return shapes;
}

TEST(Orientations, AreExactlyTheShapesThatPressingGives) {
    struct Case {
        GameMode mode;
        std::initializer_list<Position> cells;
        std::size_t distinct;
    };
    const Case cases[] = {
        {GameMode::Square, {{0, 0}}, 1},
        {GameMode::Square, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 1},
        {GameMode::Square, {{0, 0}, {1, 0}, {2, 0}}, 2},
        {GameMode::Square, {{0, 0}, {1, 0}, {1, 1}, {2, 1}}, 2},
        {GameMode::Square, {{0, 0}, {1, 0}, {2, 0}, {2, 1}}, 4},
        {GameMode::Hexagon, {{0, 0}}, 1},
        {GameMode::Hexagon, {{0, 0}, {1, 0}}, 3},
        {GameMode::Hexagon, {{0, 0}, {1, 0}, {0, 1}}, 2},
        {GameMode::Hexagon, {{0, 0}, {1, 0}, {2, 0}, {2, 1}}, 6},
        {GameMode::Triangle, {{0, 0}}, 2},
        // A rhombus looks the same after half a turn.
        {GameMode::Triangle, {{0, 0}, {1, 0}}, 3},
        // Half a hexagon, and the six triangles round one corner.
        {GameMode::Triangle, {{0, 0}, {1, 0}, {2, 0}}, 6},
        {GameMode::Triangle, {{1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}}, 1},
    };
    for (const Case& c : cases) {
        const FigurePtr figure = Make(c.mode, c.cells);
        const auto orientations = EnumerateOrientations(figure, c.mode);
        ShapeSet enumerated;
        for (const Orientation& o : orientations) {
            enumerated.insert(Key(*o.Figure, c.mode));
            // The press count leads there from the start.
            FigurePtr pressed = figure;
            // The signed count doubles as the direction, so only its sign may matter to a call: -2
            // means two calls, each one step clockwise. At 0 the loop is skipped and the start is
            // compared.
            for (int i = 0; i < std::abs(o.Rotations); ++i)
                pressed = RotateFigure(*pressed, c.mode, o.Rotations);
            EXPECT_EQ(Shape(*pressed, c.mode), Shape(*o.Figure, c.mode));
            // The shorter way round is required: with four steps the limit is 2, so three presses
            // one way must be given as -1.
            EXPECT_LE(std::abs(o.Rotations), RotationSteps(*figure) / 2);
            EXPECT_EQ(o.Offsets.size(), figure->FigureElements().size());
        }
        // The set below would hide duplicates, so the length of the list is checked separately.
        EXPECT_EQ(orientations.size(), c.distinct) << Testing::Positions(*figure).size();
        EXPECT_EQ(enumerated, ShapesByPressing(figure, c.mode));
        EXPECT_EQ(orientations.at(0).Rotations, 0);
        // Compares pointers, not shapes: the first entry must be the very figure passed in.
        EXPECT_EQ(orientations.at(0).Figure, figure);
    }
}

} // namespace
} // namespace Vantor::Quiltor
