#include "support/PlaySceneRig.h"

#include "engine/render/GraphicsDevice.h"
#include "input/InputHandler.h"
#include "input/RotationArgs.h"
#include "model/FigurePool.h"
#include "model/FigurePoolElement.h"
#include "model/IFigureElement.h"
#include "play/core/FigureRotation.h"
#include "play/core/LevelSetup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace Vantor::Quiltor;

namespace {

// The first generated level of a grid kind with at least a few figures.
int LevelOfKind(GameMode mode) {
    for (int index = 0; index < 1000; ++index) {
        Level level;
        level.BuildRandom(index);
        if (EffectiveGameMode(level.GameMode) == mode && level.FigureCount >= 4)
            return index + 1;
    }
    return 1;
}

std::vector<std::uint8_t> Screen(Testing::PlaySceneRig& rig) {
    return rig.host.Device().ReadPixelsRgb24(0, 0, rig.host.Width(), rig.host.Height());
}

// The picture with every cell and figure built again from the model, as a turn used
// to leave it.
std::vector<std::uint8_t> RebuiltScreen(Testing::PlaySceneRig& rig) {
    rig.View().VisualizeRenew();
    rig.host.Step();
    return Screen(rig);
}

// Each pool figure's cells, in element order.
std::vector<std::vector<Position>> PoolCells(const IFigurePool& pool) {
    std::vector<std::vector<Position>> cells;
    for (const FigurePoolElement& slot : pool.FigurePoolElements()) {
        cells.emplace_back();
        for (const auto& element : slot.Figure()->FigureElements())
            cells.back().push_back(element->LocalPosition());
    }
    return cells;
}

} // namespace

// The level opens with its figures turned before the first drawing. The picture must
// be the one of drawing the figures as cut and redrawing each at every turn of the
// shuffle, and the turns the same.
TEST(FigureRedraw, ShufflingBeforeTheFirstDrawingDrawsWhatTurningDrawnFiguresDrew) {
    for (const GameMode mode : {GameMode::Square, GameMode::Hexagon, GameMode::Triangle}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Testing::PlaySceneRig rig(LevelOfKind(mode), 270, 480);
        rig.host.Step();
        const auto opened = Screen(rig);
        const auto shuffledCells = PoolCells(rig.Pool());

        const OpenedLevel cut = OpenLevel(rig.CurrentLevel(), PoolStart::AsCut);
        const auto& cutSlots = cut.Pool->FigurePoolElements();
        ASSERT_EQ(cutSlots.size(), rig.Pool().FigurePoolElements().size());
        for (std::size_t i = 0; i < cutSlots.size(); ++i)
            rig.Pool().ReplaceFigure(cutSlots[i].Figure(), static_cast<int>(i));
        rig.View().VisualizeRenew();
        rig.host.Step();
        const auto asCut = Screen(rig);

        int turns = 0;
        ShufflePool(rig.Pool(), mode, PoolShuffleSeed, [&](int figureIndex) {
            ++turns;
            rig.View().VisualizeFigureRenew(figureIndex);
        });
        rig.host.Step();
        EXPECT_GT(turns, 0);
        EXPECT_FALSE(asCut == opened) << "the shuffle does not show";
        EXPECT_EQ(PoolCells(rig.Pool()), shuffledCells);
        EXPECT_TRUE(Screen(rig) == opened);
    }
}

// The opening shuffle and each turn rebuild only the turned figure: the picture must
// be the very one a rebuild of everything gives.
TEST(FigureRedraw, ShuffleAndTurnsDrawWhatARebuildOfEverythingDraws) {
    for (const GameMode mode : {GameMode::Square, GameMode::Hexagon, GameMode::Triangle}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Testing::PlaySceneRig rig(LevelOfKind(mode), 270, 480);
        rig.host.Step();
        const auto shuffled = Screen(rig);
        EXPECT_TRUE(shuffled == RebuiltScreen(rig)) << "after the shuffle";
        const int count = static_cast<int>(rig.Pool().FigurePoolElements().size());
        int changed = 0;
        for (int i = 0; i < count; ++i)
            for (const int direction : {1, -1, 1}) {
                SCOPED_TRACE(i);
                const auto before = Screen(rig);
                RotationArgs turn(i, direction);
                rig.parts->inputHandler->RotateFigure().Raise(rig.parts->inputHandler, turn);
                rig.host.Step();
                const auto turned = Screen(rig);
                changed += turned == before ? 0 : 1;
                EXPECT_TRUE(turned == RebuiltScreen(rig)) << "direction " << direction;
            }
        EXPECT_GT(changed, count) << "the turns do not show";
    }
}
