#include "play/GameRig.h"
#include "play/core/FigureRotation.h"
#include "play/core/LevelSetup.h"

#include "model/FigurePool.h"

#include <gtest/gtest.h>

namespace Vantor::Quiltor {
namespace {

using Testing::GameRig;
using Testing::MakeLevel;
using Testing::Shape;

// The first generated level of the list on the given grid kind.
int GeneratedLevelOn(GameMode mode) {
    Engine::MemoryPreferences scratch;
    const LevelsList list({MakeLevel("Blocks", {"11", "11"})}, scratch);
    for (int id = 2;; ++id)
        if (list[id - 1]->isGenerated && EffectiveGameMode(list[id - 1]->GameMode) == mode)
            return id;
}

// The controller hands the rule the level's grid kind and the figure the
// request names; it must agree with the rule on every grid kind, for the
// opening shuffle and for single turns either way.
TEST(GameRotateGrids, TurnsAgreeWithTheRuleOnCellCentres) {
    for (const GameMode mode : {GameMode::Square, GameMode::Hexagon, GameMode::Triangle}) {
        GameRig rig({MakeLevel("Blocks", {"11", "11"})}, GeneratedLevelOn(mode));
        const OpenedLevel reference = OpenLevel(*rig.game->Level());
        const auto& ours = rig.Pool().FigurePoolElements();
        const auto& theirs = reference.Pool->FigurePoolElements();
        ASSERT_EQ(ours.size(), theirs.size());
        for (std::size_t i = 0; i < ours.size(); ++i)
            EXPECT_EQ(Shape(*ours[i].Figure()), Shape(*theirs[i].Figure()))
                << "shuffle, grid " << int(mode) << ", figure " << i;

        for (const int direction : {1, 0, -1, -1}) {
            const FigurePtr before = ours[0].Figure();
            RotationArgs e(0, direction);
            rig.inputHandler->RotateFigure().Raise(rig.inputHandler, e);
            EXPECT_EQ(Shape(*ours[0].Figure()), Shape(*RotateFigure(*before, mode, direction)))
                << "grid " << int(mode) << ", direction " << direction;
        }
    }
}

} // namespace
} // namespace Vantor::Quiltor
