/*
 * Covers the figure elements and the three figure kinds built from them. A figure clones its
 * elements, moves them towards the origin in their given order and derives its size and centre
 * from the result; the first element is the anchor from which the centre is measured. Triangles
 * add the rule that orientation follows the parity of x, so their horizontal shift must be even.
 * Figures and elements stay unchanged after construction: clones and GetNewFigure yield new
 * objects.
 */
#include "ModelFixtures.h"
#include "model/ModelText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <stdexcept>

using namespace Vantor::Quiltor;
using namespace Vantor::Quiltor::Testing;

namespace {

using Make = std::function<FigurePtr(std::vector<FigureElementPtr>)>;

// Hides the concrete figure class behind one function type, so that a table or loop can run the
// same checks on every kind.
template <typename F> Make Maker() {
    return [](std::vector<FigureElementPtr> e) { return std::make_shared<const F>(std::move(e)); };
}

} // namespace

TEST(FigureElement, UnitSizesAndOrientation) {
    const FigureSpritePtr sprite = Sprite();
    const FigureElementSquare square({3, 0}, sprite);
    const FigureElementHexagon hexagon({3, 0}, sprite);
    EXPECT_EQ(square.Width(), 1.0f);
    EXPECT_EQ(square.Height(), 1.0f);
    EXPECT_EQ(hexagon.Height(), 1.1547005f);
    EXPECT_FALSE(square.IsInverse());
    EXPECT_FALSE(hexagon.IsInverse());
    // One unit in the last place above the float nearest to sqrt(3)/2 (0x3F5DB3D7).
    EXPECT_EQ(std::bit_cast<std::uint32_t>(FigureElementTriangle({0, 0}, sprite).Height()),
              0x3F5DB3D8u);

    for (int x : {-3, -2, -1, 0, 1, 2, 5}) {
        // Comparing with 0 and not 1 matters for negative columns, as -3 % 2 is -1 in C++.
        const bool odd = x % 2 != 0;
        EXPECT_EQ(FigureElementTriangle::GetInverseStatus({x, 7}), odd) << x;
        EXPECT_EQ(FigureElementTriangle({x, 0}, sprite).IsInverse(), odd) << x;
    }
}

TEST(FigureElement, CloneKeepsKindAndSpriteAndTakesTheNewOrientation) {
    const FigureSpritePtr sprite = Sprite();
    const FigureElementTriangle triangle({0, 4}, sprite);
    // Moving from x = 0 to x = -1 flips the orientation, so the clone must work it out again from
    // its new position and not copy it.
    const FigureElementPtr clone = triangle.CloneWithNewPosition({-1, 2});
    EXPECT_NE(dynamic_cast<const FigureElementTriangle*>(clone.get()), nullptr);
    EXPECT_EQ(clone->LocalPosition(), (Position{-1, 2}));
    EXPECT_EQ(clone->Sprite(), sprite);
    EXPECT_TRUE(clone->IsInverse());
    EXPECT_EQ(triangle.LocalPosition(), (Position{0, 4}));
    EXPECT_FALSE(triangle.IsInverse());

    const FigureElementHexagon hexagon({0, 0}, sprite);
    EXPECT_NE(dynamic_cast<const FigureElementHexagon*>(hexagon.CloneWithNewPosition({1, 1}).get()),
              nullptr);
    const FigureElementSquare square({0, 0}, sprite);
    const FigureElementPtr squareClone = square.CloneWithNewPosition({1, 1});
    EXPECT_NE(dynamic_cast<const FigureElementSquare*>(squareClone.get()), nullptr);
    // An odd x turns only triangles; a square at (1, 1) stays upright.
    EXPECT_FALSE(squareClone->IsInverse());
}

TEST(Figure, TriangleShiftIsEvenAndTruncatesTowardsZero) {
    const std::pair<int, int> cases[] = {{5, 4},  {4, 4},   {1, 0},  {0, 0},
                                         {-1, 0}, {-2, -2}, {-3, -2}};
    // An even shift keeps each column's parity and with it the orientation. For minX = 5 the shift
    // is 4, so x = 6 and 5 become 2 and 1. For minX = -1 it is 0, so x = -1 stays negative. The
    // larger x comes first to show that the minimum counts, not the anchor.
    for (auto [minX, shift] : cases) {
        EXPECT_EQ(TriangleFigure::EvenShift(minX), shift) << minX;
        const FigurePtr f = Triangle({{minX + 1, 3}, {minX, 3}});
        EXPECT_EQ(Positions(*f), (std::vector<Position>{{minX + 1 - shift, 0}, {minX - shift, 0}}))
            << minX;
    }
}

TEST(Figure, NormalisationMovesToTheOriginInOrder) {
    struct Case {
        const char* kind;
        Make make;
        std::vector<FigureElementPtr> elements;
        std::vector<Position> expected;
    };
    // Squares and hexagons subtract the smallest x and y: (2, 5), (3, 4), (2, 4) lose (2, 4) and
    // become (0, 1), (1, 0), (0, 0). Triangles round the x part to an even number, so a single one
    // at x = 7 ends at 1, not 0.
    const Case cases[] = {
        {"square",
         Maker<SquareFigure>(),
         Elements<FigureElementSquare>({{2, 5}, {3, 4}, {2, 4}}),
         {{0, 1}, {1, 0}, {0, 0}}},
        {"hexagon, no parity care",
         Maker<HexagonFigure>(),
         Elements<FigureElementSquare>({{2, 5}, {3, 4}}),
         {{0, 1}, {1, 0}}},
        {"triangle",
         Maker<TriangleFigure>(),
         Elements<FigureElementTriangle>({{3, 2}, {4, 2}}),
         {{1, 0}, {2, 0}}},
        {"triangle keeps -1",
         Maker<TriangleFigure>(),
         Elements<FigureElementTriangle>({{0, -2}, {-1, -2}}),
         {{0, 0}, {-1, 0}}},
        {"single square",
         Maker<SquareFigure>(),
         Elements<FigureElementSquare>({{-4, 9}}),
         {{0, 0}}},
        {"single hexagon",
         Maker<HexagonFigure>(),
         Elements<FigureElementHexagon>({{7, -2}}),
         {{0, 0}}},
        {"single triangle, odd",
         Maker<TriangleFigure>(),
         Elements<FigureElementTriangle>({{7, 9}}),
         {{1, 0}}},
        {"single triangle, even",
         Maker<TriangleFigure>(),
         Elements<FigureElementTriangle>({{6, 9}}),
         {{0, 0}}},
    };
    for (const Case& c : cases) {
        const FigurePtr f = c.make(c.elements);
        EXPECT_EQ(Positions(*f), c.expected) << c.kind;
        for (std::size_t i = 0; i < c.elements.size(); ++i) {
            const auto& element = f->FigureElements()[i];
            EXPECT_NE(element, c.elements[i]) << c.kind << ": a clone, not the given element";
            EXPECT_EQ(element->Sprite(), c.elements[i]->Sprite()) << c.kind;
            // The parity rule applies to triangle figures alone. The square and hexagon cases also
            // have elements at x = 1, which must not be inverse.
            EXPECT_EQ(element->IsInverse(),
                      FigureElementTriangle::GetInverseStatus(c.expected[i]) &&
                          dynamic_cast<const TriangleFigure*>(f.get()))
                << c.kind;
        }
        // With one element the centre is the anchor itself, even for the odd triangle that rests
        // at (1, 0).
        if (c.elements.size() == 1) {
            EXPECT_EQ(f->LocalCenter(), Engine::Vector2::Zero()) << c.kind;
        }
    }
}

TEST(Figure, GeometryInSinglePrecision) {
    struct Case {
        const char* what;
        FigurePtr figure;
        float width;
        float height;
        Engine::Vector2 localCenter;
    };
    // Triangle columns lie half a unit apart, so a pair is 1 + 0.5 wide and its centre lies 0.25
    // from the anchor. In hexagon figures a step in y also moves half a unit in x, which makes the
    // two stacked elements 1.5 wide.
    const Case cases[] = {
        {"square single", Square({{0, 0}}), 1.0f, 1.0f, {0.0f, 0.0f}},
        {"square L", Square({{0, 0}, {1, 0}, {0, 1}}), 2.0f, 2.0f, {0.5f, 0.5f}},
        {"triangle pair", Triangle({{0, 0}, {1, 0}}), 1.5f, 0.86602545f, {0.25f, 0.0f}},
        {"hexagon of square elements",
         std::make_shared<const HexagonFigure>(Elements<FigureElementSquare>({{0, 0}, {0, 1}})),
         1.5f,
         1.0f + 0.86602545f,
         {0.25f, 0.5f * 0.86602545f}},
        // Measured from the anchor, which need not be the corner.
        {"square L anchored right", Square({{1, 0}, {0, 0}, {0, 1}}), 2.0f, 2.0f, {-0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        // Compared exactly, so even a reordered sum in the figure classes can fail here through
        // rounding.
        EXPECT_EQ(c.figure->Width(), c.width) << c.what;
        EXPECT_EQ(c.figure->Height(), c.height) << c.what;
        EXPECT_EQ(c.figure->LocalCenter().x, c.localCenter.x) << c.what;
        EXPECT_EQ(c.figure->LocalCenter().y, c.localCenter.y) << c.what;
    }
}

TEST(Figure, UnitSizeComesFromTheAnchorElement) {
    // Hexagon-proportioned elements make a taller box than the square ones the builders use.
    const HexagonFigure f(Elements<FigureElementHexagon>({{0, 1}, {1, 0}}));
    EXPECT_EQ(f.Width(), 1.5f);
    EXPECT_FLOAT_EQ(f.Height(), 0.86602545f + 1.1547005f);
    EXPECT_EQ(f.LocalCenter().x, 0.25f);
    // Negative because the anchor (0, 1) is the upper element and the centre lies half a row below
    // it.
    EXPECT_FLOAT_EQ(f.LocalCenter().y, -0.5f * 0.86602545f);
}

TEST(Figure, RotationStepsAndNewFiguresOfTheSameKind) {
    const FigurePtr square = Square({{0, 0}, {1, 0}, {0, 1}});
    const FigurePtr triangle = Triangle({{0, 0}, {1, 0}});
    const FigurePtr hexagon =
        std::make_shared<const HexagonFigure>(Elements<FigureElementSquare>({{0, 0}}));
    EXPECT_EQ(square->RotationAngle(), 90.0f);
    EXPECT_EQ(triangle->RotationAngle(), 60.0f);
    EXPECT_EQ(hexagon->RotationAngle(), 60.0f);

    // `auto` makes a copy of the list, so the comparison further down would notice if GetNewFigure
    // altered the original's elements.
    const auto oldElements = square->FigureElements();
    const FigurePtr made = square->GetNewFigure(Elements<FigureElementSquare>({{5, 5}, {5, 6}}));
    EXPECT_NE(dynamic_cast<const SquareFigure*>(made.get()), nullptr);
    // The new figure is normalised like any other: (5, 5) and (5, 6) lose (5, 5).
    EXPECT_EQ(Positions(*made), (std::vector<Position>{{0, 0}, {0, 1}}));
    EXPECT_EQ(made->Width(), 1.0f);
    EXPECT_EQ(made->Height(), 2.0f);
    EXPECT_EQ(square->FigureElements(), oldElements);
    EXPECT_EQ(square->LocalCenter(), (Engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(square->Width(), 2.0f);

    EXPECT_NE(dynamic_cast<const TriangleFigure*>(
                  triangle->GetNewFigure(Elements<FigureElementTriangle>({{3, 0}})).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<const HexagonFigure*>(
                  hexagon->GetNewFigure(Elements<FigureElementSquare>({{3, 0}})).get()),
              nullptr);
}

TEST(Figure, EmptyElementListIsRefusedByEveryKind) {
    for (const Make& make :
         {Maker<SquareFigure>(), Maker<HexagonFigure>(), Maker<TriangleFigure>()}) {
        try {
            make({});
            // ADD_FAILURE lets the loop go on to the remaining kinds, where FAIL would leave the
            // test.
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "figureElements:[] must contain elements");
        }
    }
}

TEST(ModelText, NamesKindsAndPositions) {
    const auto elements = Elements<FigureElementTriangle>({{1, 0}, {-1, 2}});
    EXPECT_EQ(DescribeElements(elements),
              "[FigureElementTriangle(1, 0), FigureElementTriangle(-1, 2)]");
    // Elements print the positions they were given, but a figure prints normalised ones, so (1, 1)
    // appears as (0, 0).
    EXPECT_EQ(DescribeFigure(*Square({{1, 1}, {2, 1}})), "SquareFigure[(0, 0), (1, 0)]");
}
