#include "support/PlaySceneRig.h"

#include "engine/render/GraphicsDevice.h"
#include "input/InputHandler.h"
#include "input/RotationArgs.h"
#include "model/FigurePoolElement.h"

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

} // namespace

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
