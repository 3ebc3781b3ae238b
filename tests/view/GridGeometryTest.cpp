/*
 * Checks the pure arithmetic that turns a point on the board plane into a cell, and a cell into
 * its centre, for square, hexagon and triangle grids. The first tests pin the axes and individual
 * points where rounding decides the result. The last one runs centre and cell functions as a round
 * trip. Hexagon and triangle calls take the axes as arguments, so both directions must be given
 * the same pair.
 */
#include "view/GridGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Vantor::Quiltor;
using namespace Vantor::Quiltor::GridGeometry;

TEST(GridGeometry, AxesAreTheSinglePrecisionLattice) {
    EXPECT_EQ(DefaultVectorX(), (Engine::Vector3{1.0f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(DefaultVectorY().x, 0.5f);
    EXPECT_FLOAT_EQ(DefaultVectorY().y, 0.86602545f);
    EXPECT_EQ(TriangleVectorX(), (Engine::Vector3{0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(TriangleVectorY().y, 0.86602545f);
}

TEST(GridGeometry, SquareCellsRoundEachAxis) {
    // Halves go to the even neighbour: 0.5 gives 0, 1.5 gives 2, 2.5 gives 2 and -0.5 gives 0.
    // Rounding halves away from zero would fail here.
    EXPECT_EQ(SquareCellAt({0.5f, 0.0f}), (Position{0, 0}));
    EXPECT_EQ(SquareCellAt({1.5f, 0.0f}), (Position{2, 0}));
    EXPECT_EQ(SquareCellAt({-0.5f, 2.5f}), (Position{0, 2}));
    EXPECT_EQ(SquareCellAt({-0.4f, -0.6f}), (Position{0, -1}));
}

TEST(GridGeometry, HexagonCellsByAxialRounding) {
    const auto vx = DefaultVectorX();
    const auto vy = DefaultVectorY();
    EXPECT_EQ(HexagonCellAt({0.5f, 0.86602545f}, vx, vy), (Position{0, 1}));
    EXPECT_EQ(HexagonCellAt({1.0f, 0.0f}, vx, vy), (Position{1, 0}));
    EXPECT_EQ(HexagonCellAt({0.3f, -0.2f}, vx, vy), (Position{0, 0}));
    // Near the top corner of hexagon (0, 0) the rhombus of (0, 1) takes over.
    EXPECT_EQ(HexagonCellAt({0.0f, 0.55f}, vx, vy), (Position{0, 1}));
}

TEST(GridGeometry, TriangleCentresAndNearerCentroid) {
    const auto vx = TriangleVectorX();
    const auto vy = TriangleVectorY();
    // An odd x lifts the centre by 0.28867513 and turns it by 180 degrees. The negative x matters
    // because -1 % 2 is -1 in C++, so a parity test against 1 would miss it.
    const auto odd = TriangleCentre({-1, 0}, vx, vy);
    EXPECT_FLOAT_EQ(odd.position.x, -0.5f);
    EXPECT_FLOAT_EQ(odd.position.y, 0.28867513f);
    EXPECT_EQ(odd.rotationDegrees, 180.0f);
    EXPECT_EQ(TriangleCentre({4, 1}, vx, vy).rotationDegrees, 0.0f);
    EXPECT_FLOAT_EQ(TriangleCentre({3, 1}, vx, vy).position.y, 1.1547005f);

    EXPECT_EQ(TriangleCellAt(odd.position.XY(), vx, vy), (Position{-1, 0}));
    // The centre of (1, -1) is at y = -0.577, 0.277 away from the point, while that of (0, 0) is
    // 0.3 away.
    EXPECT_EQ(TriangleCellAt({0.0f, -0.3f}, vx, vy), (Position{1, -1}));
    EXPECT_EQ(TriangleCellAt({2.5f, 0.86602545f}, vx, vy), (Position{4, 1}));
    EXPECT_EQ(TriangleCellAt({2.0f, 1.1547005f}, vx, vy), (Position{3, 1}));

    // A pointer far off the board (1e12 px) or no number at all is on no cell,
    // and finding that out casts nothing out of range (the asan preset checks).
    constexpr int Off = std::numeric_limits<int>::min();
    // One bad coordinate is enough to make both Off: the second point has a usable y of 3, the
    // third a y of 0.
    for (const Engine::Vector2 far : {Engine::Vector2{1e12f, 1e12f}, Engine::Vector2{-1e12f, 3.0f},
                                      Engine::Vector2{std::nanf(""), 0.0f}})
        EXPECT_EQ(TriangleCellAt(far, vx, vy), (Position{Off, Off}));
    // Only the sign is asserted, so a huge negative input must not wrap round to a positive cell.
    EXPECT_LT(SquareCellAt({1e12f, -1e12f}).Y, 0);
    EXPECT_LT(HexagonCellAt({-1e12f, 1e12f}, DefaultVectorX(), DefaultVectorY()).X, 0);
}

// Every cell's own centre maps back to it, far off the board and negative too.
TEST(GridGeometry, CentresMapBackToTheirCells) {
    // Odd and even values of both signs cover each triangle orientation on either side of zero.
    const std::vector<int> coords = {-1000, -37, -2, -1, 0, 1, 2, 5, 14, 999};
    for (int x : coords) {
        for (int y : coords) {
            const Position cell{x, y};
            EXPECT_EQ(SquareCellAt(SquareCentre(cell).position.XY()), cell);
            const auto hex = HexagonCentre(cell, DefaultVectorX(), DefaultVectorY()).position.XY();
            EXPECT_EQ(HexagonCellAt(hex, DefaultVectorX(), DefaultVectorY()), cell);
            const auto tri =
                TriangleCentre(cell, TriangleVectorX(), TriangleVectorY()).position.XY();
            EXPECT_EQ(TriangleCellAt(tri, TriangleVectorX(), TriangleVectorY()), cell);
        }
    }
}
