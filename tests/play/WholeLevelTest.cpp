/*
 * Writes one input script that drags four figures from their slots to the board, runs it in a
 * single call, then checks the sound log, the win panel and the stored progress. Slots and drop
 * points are all computed before any input runs.
 */
#include "engine/host/InputScript.h"
#include "play/GameRig.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Vantor::Quiltor {
namespace {

using Testing::CountOf;
using Testing::GameRig;
using Testing::MakeLevel;

// From the level's set-up to the win panel by scripted pointer input only.
TEST(WholeLevel, IsPlayedByPointerFromTheStartToTheWinPanel) {
    GameRig rig({MakeLevel("Blocks", {"11#", "112", "3.4"}), MakeLevel("Next", {"1"})});
    // Target cells in figure order, with y counted up from the last row string: figure 2 ends the
    // middle row, so it goes to {2, 1}, and the four-cell block goes by its lower left cell, {0,
    // 1}.
    const Position corners[] = {{0, 1}, {2, 1}, {0, 0}, {2, 0}};
    std::ostringstream script;
    for (int i = 0; i < 4; ++i) {
        const Engine::Vector2 slot = rig.view->SlotCenter(i);
        const Engine::Vector2 drop = rig.PointerFor(i, corners[i]);
        script << "down " << slot.x << " " << slot.y << "\n"
               << "move " << slot.x + 60 << " " << slot.y << "\n"
               << "move " << drop.x << " " << drop.y << " 5\n"
               << "up\n";
    }
    script << "frames 200\n";
    rig.host.Run(Engine::InputScript::Parse(script.str()));

    EXPECT_EQ(CountOf(rig.log, "sound placed"), 4);
    EXPECT_EQ(CountOf(rig.log, "sound impossible"), 0);
    ASSERT_EQ(rig.winPanel->shown.size(), 1u);
    EXPECT_EQ(rig.winPanel->shown.front().resultGrade, LevelResultGrade::Perfect);
    EXPECT_TRUE(rig.winPanel->shown.front().showButtonNext);
    EXPECT_EQ(rig.Stored("levelResult1"), int(LevelResultGrade::Perfect));
    // The store holds the highest solved level, 1, and the level after it counts as opened.
    EXPECT_EQ(rig.Stored("maxOpenedLevel"), 1);
    EXPECT_TRUE(rig.levelsList->IsLevelOpened(2));
}

} // namespace
} // namespace Vantor::Quiltor
