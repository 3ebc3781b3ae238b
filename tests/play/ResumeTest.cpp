#include "play/ScenePlayer.h"

#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/SqlitePreferences.h"
#include "levels/GameMode.h"
#include "levels/Level.h"
#include "model/IFigure.h"
#include "play/Timer.h"
#include "play/core/ILevelResult.h"
#include "play/core/SavedPlay.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <sstream>
#include <thread>
#include <tuple>
#include <vector>

namespace Vantor::Quiltor {
namespace {

using Testing::ScenePlayer;

// What a player sees of the pool and the board: each figure's shape as it is
// turned now, whether it lies on the board and where.
using Layout = std::vector<std::tuple<std::vector<std::pair<int, int>>, bool, Position>>;

Layout LayoutOf(const ScenePlayer& world) {
    Layout layout;
    for (const FigurePoolElement& e : world.Pool().FigurePoolElements()) {
        std::vector<std::pair<int, int>> shape;
        for (const auto& element : e.Figure()->FigureElements())
            shape.emplace_back(element->LocalPosition().X, element->LocalPosition().Y);
        layout.emplace_back(shape, e.Placed(), e.Placed() ? e.PlacedCorePosition() : Position{});
    }
    return layout;
}

int CoveredCells(const ScenePlayer& world) {
    int covered = 0;
    for (int x = 0; x < world.Board().SizeX(); ++x)
        for (int y = 0; y < world.Board().SizeY(); ++y)
            covered += world.Board().Item(x, y)->PlacedFigure() != nullptr ? 1 : 0;
    return covered;
}

float Clock(const ScenePlayer& world) {
    return world.app.GetSceneManager().FindComponent<Timer>()->Value();
}

int Attempts(const ScenePlayer& world) {
    return world.parts->game->Grading()->Attempts();
}

// The moves of a play that never finishes the level: the turns and drops of
// every figure of a solution but the last, each press or drop one move.
std::vector<std::function<void(ScenePlayer&)>> MovesOf(const Solution& solution) {
    std::vector<std::function<void(ScenePlayer&)>> moves;
    for (std::size_t n = 0; n + 1 < solution.Placements.size(); ++n) {
        const FigurePlacement p = solution.Placements[n];
        moves.push_back([p](ScenePlayer& w) { w.Select(p.FigureIndex); });
        for (int r = 0; r < std::abs(p.Rotations); ++r)
            moves.push_back([p](ScenePlayer& w) {
                w.Tap(p.Rotations > 0 ? *w.parts->rotateLeftButton : *w.parts->rotateRightButton);
            });
        moves.push_back([p](ScenePlayer& w) { w.Place(p.FigureIndex, 0, p.Anchor); });
    }
    moves.push_back([](ScenePlayer& w) { w.Tap(*w.parts->undoButton); });
    return moves;
}

// A first run places a figure, turns another, asks for a hint and leaves for
// the map; a second run over the same store file finds everything as it was
// left and plays the level to its end, which clears the saved play.
TEST(Resume, TwoRunsOverOneStoreFileTakeTheLevelUpWhereItWasLeft) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite";
    Layout left;
    float clock = 0.0f;
    int attempts = 0;
    {
        Engine::SqlitePreferences store(file);
        ScenePlayer world(1, &store);
        const auto solution = world.SolutionFromHere();
        ASSERT_TRUE(solution);
        const FigurePlacement& p = solution->Placements[0];
        world.Play(p);
        ASSERT_TRUE(world.Pool().FigurePoolElements()[p.FigureIndex].Placed());
        world.Select(solution->Placements[1].FigureIndex);
        world.Tap(*world.parts->rotateLeftButton);
        world.Tap(*world.hintButton);
        world.Run("frames 120\n");
        left = LayoutOf(world);
        clock = Clock(world);
        attempts = Attempts(world);
        EXPECT_EQ(attempts, 2);
        world.Run("back\nframes 2\n");
        ASSERT_EQ(world.app.GetSceneManager().ActiveScene()->Name(), "Map");
    }
    Engine::SqlitePreferences store(file);
    ScenePlayer world(1, &store);
    EXPECT_EQ(LayoutOf(world), left);
    int cellsLeft = 0;
    for (const auto& [shape, placed, anchor] : left)
        cellsLeft += placed ? static_cast<int>(shape.size()) : 0;
    EXPECT_EQ(CoveredCells(world), cellsLeft);
    EXPECT_EQ(Attempts(world), attempts);
    EXPECT_EQ(world.parts->game->HintsUsed(), 1);
    // The frames of leaving and of the second run's start are the only time added.
    EXPECT_NEAR(Clock(world), clock, 4.0f / 60.0f);
    EXPECT_FALSE(world.parts->game->CanUndo());

    const auto rest = world.SolutionFromHere();
    ASSERT_TRUE(rest);
    for (const FigurePlacement& p : rest->Placements) {
        world.Play(p);
    }
    EXPECT_FALSE(world.parts->game->LevelInPlay());
    EXPECT_GT(world.StoredGrade(1), 0);
    EXPECT_FALSE(PlayStore(store, std::cerr).Has(1));
}

// Turned both ways past a full turn, on every grid kind, the figures come back
// turned as they were left.
TEST(Resume, TurnsComeBackOnEveryGridKind) {
    for (const GameMode mode : {GameMode::Square, GameMode::Hexagon, GameMode::Triangle}) {
        int levelId = 0;
        for (int n = 0; n < 200 && levelId == 0; ++n) {
            Level level;
            level.BuildRandom(n);
            if (EffectiveGameMode(level.GameMode) == mode)
                levelId = n + 1;
        }
        SCOPED_TRACE(GameModeName(mode));
        Engine::MemoryPreferences store;
        Layout left;
        {
            ScenePlayer world(levelId, &store);
            const auto solution = world.SolutionFromHere();
            ASSERT_TRUE(solution);
            const FigurePlacement& p = solution->Placements[0];
            world.Play(p);
            ASSERT_TRUE(world.Pool().FigurePoolElements()[p.FigureIndex].Placed());
            const int other = solution->Placements[1].FigureIndex;
            world.Select(other);
            for (int i = 0; i < 7; ++i)
                world.Tap(*world.parts->rotateRightButton);
            world.Tap(*world.parts->rotateLeftButton);
            left = LayoutOf(world);
            world.Run("back\nframes 2\n");
        }
        ScenePlayer world(levelId, &store);
        EXPECT_EQ(LayoutOf(world), left);
    }
}

// Out of sight the clock stands still, and what it showed is written then.
TEST(Resume, TheClockCountsOnlyTimeInSight) {
    ScenePlayer world(1);
    world.Run("frames 60\n");
    const float before = Clock(world);
    world.app.SetFocused(false);
    std::ostringstream quiet;
    const auto saved = PlayStore(world.store, quiet).Load(1);
    ASSERT_TRUE(saved);
    EXPECT_NEAR(saved->ElapsedMilliseconds, before * 1000.0f, 1.0f);
    world.Run("frames 600\n");
    EXPECT_EQ(Clock(world), before);
    world.app.SetFocused(true);
    world.Run("frames 60\n");
    EXPECT_NEAR(Clock(world), before + 1.0f, 1e-3f);
}

// A saved play that does not fit the level is dropped with one line, and the
// level starts afresh; so is a damaged one.
TEST(Resume, APlayThatDoesNotFitIsDroppedWithOneLine) {
    Engine::MemoryPreferences store;
    SavedPlay good;
    {
        ScenePlayer world(1, &store);
        const auto solution = world.SolutionFromHere();
        ASSERT_TRUE(solution);
        const FigurePlacement& p = solution->Placements[0];
        world.Play(p);
        std::ostringstream quiet;
        good = *PlayStore(store, quiet).Load(1);
    }
    const auto placed = std::find_if(good.Slots.begin(), good.Slots.end(),
                                     [](const SavedPlay::Slot& s) { return s.Placed; });
    ASSERT_NE(placed, good.Slots.end());
    const std::size_t at = static_cast<std::size_t>(placed - good.Slots.begin());
    const std::size_t other = at == 0 ? 1 : 0;

    struct Case {
        const char* fault;
        std::function<void(SavedPlay&)> change;
        bool damage = false;
    };
    const std::vector<Case> cases{
        {"the level has changed", [](SavedPlay& p) { p.Fingerprint += 1; }},
        {"it has 3 figures, the level 4", [](SavedPlay& p) { p.Slots.pop_back(); }},
        {"every figure is placed",
         [](SavedPlay& p) {
             for (auto& s : p.Slots)
                 s.Placed = true;
         }},
        {"more turns than a full turn", [other](SavedPlay& p) { p.Slots[other].Turns = 6; }},
        // Two figures on the same cells: the second no longer fits.
        {"no longer fits", [at, other](SavedPlay& p) { p.Slots[other] = p.Slots[at]; }},
        {"damaged (its checksum does not match)", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        std::ostringstream quiet;
        PlayStore plays(store, quiet);
        SavedPlay play = good;
        if (c.change)
            c.change(play);
        plays.Save(1, play);
        if (c.damage)
            store.SetInt(PlayStore::Key(1, "check"), 12345);
        testing::internal::CaptureStderr();
        ScenePlayer world(1, &store);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("Saved play of level 1: "), std::string::npos) << said;
        EXPECT_NE(said.find(c.fault), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        for (const FigurePoolElement& e : world.Pool().FigurePoolElements())
            EXPECT_FALSE(e.Placed());
        EXPECT_EQ(CoveredCells(world), 0);
        EXPECT_EQ(Attempts(world), 0);
        EXPECT_FALSE(plays.Has(1));
    }
}

// A game killed at any moment loses at most the move it was making: the play
// found afterwards is the one after the last finished move or, when the kill
// came after the write, the one after the move in progress.
TEST(Resume, AKillAtAnyMomentLosesAtMostTheMoveInProgress) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite";
    // The plays the moves leave behind, from a run that is not killed.
    std::vector<std::optional<SavedPlay>> after;
    std::size_t moveCount = 0;
    {
        Engine::MemoryPreferences store;
        ScenePlayer world(1, &store);
        const auto solution = world.SolutionFromHere();
        ASSERT_TRUE(solution);
        const auto moves = MovesOf(*solution);
        moveCount = moves.size();
        std::ostringstream quiet;
        PlayStore plays(store, quiet);
        after.push_back(plays.Load(1));
        for (const auto& move : moves) {
            move(world);
            after.push_back(plays.Load(1));
        }
    }
    // The clock is not part of the comparison: a kill lets it run on differently.
    const auto sameBoard = [](const std::optional<SavedPlay>& a,
                              const std::optional<SavedPlay>& b) {
        if (a.has_value() != b.has_value())
            return false;
        return !a || (a->Slots == b->Slots && a->Attempts == b->Attempts &&
                      a->Fingerprint == b->Fingerprint);
    };

    // A child plays the moves over the store file, telling the parent over a
    // pipe when it is ready and after each move it finished.
    const auto spawn = [&file](int& readEnd) {
        std::filesystem::remove(file);
        int ends[2];
        if (pipe(ends) != 0)
            return pid_t(-1);
        const pid_t child = fork();
        if (child == 0) {
            close(ends[0]);
            std::ostringstream quiet;
            Engine::SqlitePreferences store(file, quiet);
            ScenePlayer world(1, &store);
            const auto moves = MovesOf(*world.SolutionFromHere());
            const auto tell = [&] {
                const char done = 'm';
                if (write(ends[1], &done, 1) != 1)
                    _exit(3);
            };
            tell();
            for (const auto& move : moves) {
                move(world);
                tell();
            }
            _exit(0);
        }
        close(ends[1]);
        readEnd = ends[0];
        return child;
    };
    const auto waitReady = [](int readEnd) {
        char ready = 0;
        return read(readEnd, &ready, 1) == 1;
    };
    const auto countTold = [](int readEnd) {
        std::size_t told = 0;
        char buffer[64];
        for (ssize_t got; (got = read(readEnd, buffer, sizeof buffer)) > 0;)
            told += static_cast<std::size_t>(got);
        close(readEnd);
        return told;
    };

    // How long the moves take when nobody interrupts them.
    int readEnd = -1;
    pid_t child = spawn(readEnd);
    ASSERT_GT(child, 0);
    ASSERT_TRUE(waitReady(readEnd));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(countTold(readEnd), moveCount);
    const double playSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::mt19937 random(20261225);
    std::uniform_real_distribution<double> when(0.0, playSeconds * 1.1);
    for (int run = 0; run < 16; ++run) {
        child = spawn(readEnd);
        ASSERT_GT(child, 0);
        ASSERT_TRUE(waitReady(readEnd));
        const double delay = when(random);
        std::this_thread::sleep_for(std::chrono::duration<double>(delay));
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        const std::size_t finished = countTold(readEnd);
        SCOPED_TRACE("run " + std::to_string(run) + ": killed after " + std::to_string(delay) +
                     " s, " + std::to_string(finished) + " of " + std::to_string(moveCount) +
                     " moves finished");

        std::ostringstream warnings;
        Engine::SqlitePreferences store(file, warnings);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(warnings.str(), "");
        std::ostringstream said;
        const auto found = PlayStore(store, said).Load(1);
        EXPECT_EQ(said.str(), "");
        const bool lastFinished = sameBoard(found, after[finished]);
        const bool inProgress = finished < moveCount && sameBoard(found, after[finished + 1]);
        EXPECT_TRUE(lastFinished || inProgress);
    }
}

} // namespace
} // namespace Vantor::Quiltor
