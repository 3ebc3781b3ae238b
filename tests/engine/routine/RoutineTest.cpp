/*
 * Runs coroutine routines through real frames to pin down when each kind of wait resumes and what
 * ends a routine. The fixture's Load puts a coroutine body into a component, which starts it in
 * its first Update, and the tests then step the frame loop by chosen times. Results come back
 * through locals captured by reference and through a log in which the draw callback marks its
 * place in the frame. The frame counter reads 1 during the first step, so expected frame numbers
 * count from there.
 */
#include "engine/routine/Routine.h"
#include "engine/host/FrameLoop.h"
#include "engine/scene/Application.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Starts `body` as a routine in its first Update.
struct Runner : Component {
    // The closure has to live as long as the routine, because a lambda coroutine reads its
    // captures from the closure object and not from the coroutine frame. Keeping it in the
    // component ensures that.
    std::function<Routine(Runner&)> body;
    RoutineId id = 0;
    // Zero doubles as "not started yet". The count is at least 1 inside a step, so storing it
    // blocks a second start.
    int startFrame = 0;
    void Update() override {
        if (body && startFrame == 0) {
            startFrame = GetTime().FrameCount();
            // The first step of the routine runs inside StartRoutine, so id is still 0 while that
            // step executes.
            id = StartRoutine(body(*this));
        }
    }
};

// Sets a flag when the routine frame that holds it is destroyed.
struct Sentinel {
    // The flag must outlive the routine, since the destructor writes through this pointer.
    bool* gone;
    ~Sentinel() { *gone = true; }
};

class Routines : public ::testing::Test {
protected:
    // ApplyPendingLoad builds the scene at once without running a frame, so the body starts in the
    // first loop.Step after this returns. The returned reference is good until another scene
    // replaces "S".
    Runner& Load(std::function<Routine(Runner&)> body) {
        // The body is captured by copy because the parameter is gone once Load returns, while the
        // registered builder stays behind.
        app.GetSceneManager().RegisterScene("S", [&, body](Scene& s) {
            s.CreateRoot("runner").AddComponent<Runner>().body = body;
        });
        app.GetSceneManager().RegisterScene("Other", [](Scene& s) { s.CreateRoot("x"); });
        app.GetSceneManager().LoadScene("S");
        app.GetSceneManager().ApplyPendingLoad();
        return *app.GetSceneManager().FindComponent<Runner>();
    }
    int Frame() const { return app.GetTime().FrameCount(); }

    Application app;
    std::vector<std::string> log;
    // Declared after app and log, which it refers to, so it is destroyed before them.
    FrameLoop loop{app, [this](Scene*) { log.push_back("draw" + std::to_string(Frame())); }};
};

} // namespace

// A wait ends in the first frame at which the summed frame times reach the requested time. At 30
// fps, 0.05 s is not reached after one frame (0.033 s) but is after two (0.067 s), hence 2. Zero
// seconds still costs one frame. Where the time is a whole number of frames, as with 0.1 s at 60
// fps, float rounding must not turn 6 into 7.
TEST_F(Routines, WaitForSecondsResumesInTheFirstFrameThatTimeHasPassed) {
    const struct {
        float seconds;
        float fps;
        int framesLater;
    } cases[] = {
        {0.1f, 60.0f, 6}, {0.0f, 60.0f, 1}, {0.5f, 10.0f, 5}, {0.05f, 30.0f, 2}, {1.0f, 3.0f, 3}};
    for (const auto& c : cases) {
        Application localApp;
        int resumedAt = -1;
        int started = -1;
        localApp.GetSceneManager().RegisterScene("S", [&](Scene& s) {
            s.CreateRoot("r").AddComponent<Runner>().body = [&](Runner& r) -> Routine {
                started = r.GetTime().FrameCount();
                co_await WaitForSeconds{c.seconds};
                resumedAt = r.GetTime().FrameCount();
            };
        });
        localApp.GetSceneManager().LoadScene("S");
        // ApplyPendingLoad is not called here, so carrying out the pending load is left to the
        // frame loop.
        FrameLoop localLoop(localApp);
        // The cap of 40 steps keeps a lost wait from hanging the test: resumedAt stays -1 and the
        // difference below cannot match a positive frame count.
        for (int i = 0; i < 40 && resumedAt < 0; ++i)
            localLoop.Step(1.0f / c.fps);
        EXPECT_EQ(resumedAt - started, c.framesLater) << c.seconds << " s at " << c.fps << " fps";
    }
}

TEST_F(Routines, AFillWaitingATenthAfterEachCellColoursOneCellPerResumption) {
    std::vector<int> colouredAt;
    Load([&](Runner& r) -> Routine {
        // Resumes after the draw of the same frame, so the first cell is still counted in frame 1.
        co_await WaitForEndOfFrame{};
        for (int cell = 0; cell < 3; ++cell) {
            colouredAt.push_back(r.GetTime().FrameCount());
            // 2/20 is 0.1 s, which is 6 frames at 60 fps: 1, 7, 13, and 19 after the last cell.
            co_await WaitForSeconds{2.0f / 20.0f};
        }
        colouredAt.push_back(r.GetTime().FrameCount()); // the panel opens here
    });
    for (int i = 0; i < 30; ++i)
        loop.Step(1.0f / 60.0f);
    // Started in frame 1; the first cell after that frame is drawn, then every 6 frames.
    EXPECT_EQ(colouredAt, (std::vector<int>{1, 7, 13, 19}));
}

TEST_F(Routines, FirstStepRunsAtOnceAndEndOfFrameFollowsTheDraw) {
    Runner& runner = Load([&](Runner&) -> Routine {
        log.push_back("step1");
        co_await WaitForEndOfFrame{};
        log.push_back("eof" + std::to_string(Frame()));
        co_await WaitForEndOfFrame{}; // from an end-of-frame step: the next frame's end
        log.push_back("eof" + std::to_string(Frame()));
        // Asked for at the end of frame 2, this resumes in frame 3 ahead of its draw, so "next3"
        // comes before "draw3".
        co_await WaitForNextFrame{};
        log.push_back("next" + std::to_string(Frame()));
    });
    loop.Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"step1", "draw1", "eof1"}));
    loop.Step(0.02f);
    loop.Step(0.02f);
    loop.Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"step1", "draw1", "eof1", "draw2", "eof2", "next3",
                                             "draw3", "draw4"}));
    // The body ran off its end in frame 3, so its id no longer counts as running.
    EXPECT_FALSE(app.GetSceneManager().ActiveScene()->Routines().IsRunning(runner.id));
}

TEST_F(Routines, ARoutineEndsWithItsScene) {
    bool gone = false;
    int steps = 0;
    Load([&](Runner&) -> Routine {
        // The loop below has no exit, so this destructor can run only when the suspended coroutine
        // frame is destroyed from outside.
        Sentinel sentinel{&gone};
        for (;;) {
            ++steps;
            co_await WaitForSeconds{0.05f};
        }
    });
    // A step of 0.1 s exceeds the 0.05 s wait, so the body advances once per frame: steps is 1
    // after frame 1 and 2 after frame 2.
    loop.Step(0.1f);
    loop.Step(0.1f);
    EXPECT_EQ(steps, 2);
    // LoadScene merely queues the change, which is why the sentinel is still alive right after it.
    app.GetSceneManager().LoadScene("Other");
    EXPECT_FALSE(gone);
    loop.Step(0.1f); // its timed step still runs in this frame; the load comes after
    EXPECT_TRUE(gone);
    loop.Step(0.1f);
    EXPECT_EQ(steps, 3);
}

TEST_F(Routines, ARoutineEndsWhenItsNodeIsDestroyedEvenFromInside) {
    bool gone = false;
    int afterDestroy = 0;
    Load([&](Runner& r) -> Routine {
        Sentinel sentinel{&gone};
        co_await WaitForNextFrame{};
        r.GetNode().Destroy();
        ++afterDestroy; // the step runs on to its next wait, then the routine is gone
        co_await WaitForNextFrame{};
        ++afterDestroy;
    });
    loop.Step(0.1f);
    EXPECT_FALSE(gone);
    loop.Step(0.1f);
    EXPECT_TRUE(gone);
    loop.Step(0.1f);
    EXPECT_EQ(afterDestroy, 1);
    EXPECT_EQ(app.GetSceneManager().ActiveScene()->Routines().Count(), 0u);
}

TEST_F(Routines, StoppedRoutinesDoNotResumeAndFailuresPropagate) {
    int resumed = 0;
    Runner& runner = Load([&](Runner&) -> Routine {
        co_await WaitForNextFrame{};
        ++resumed;
        throw std::runtime_error("boom");
    });
    loop.Step(0.1f);
    // The routine is suspended in its first wait here. Had it survived, the next step would raise
    // resumed to 1 and throw out of Step.
    runner.StopRoutine(runner.id);
    loop.Step(0.1f);
    EXPECT_EQ(resumed, 0);

    // The closure is a temporary that dies at the end of this statement, so the counter is passed
    // as a parameter, which the coroutine frame keeps, and not captured.
    RoutineId failing = runner.StartRoutine([](int& counter) -> Routine {
        co_await WaitForNextFrame{};
        ++counter;
        throw std::runtime_error("boom");
    }(resumed));
    EXPECT_THROW(loop.Step(0.1f), std::runtime_error);
    EXPECT_EQ(resumed, 1);
    EXPECT_FALSE(app.GetSceneManager().ActiveScene()->Routines().IsRunning(failing));
    loop.Step(0.1f); // the loop goes on after an abandoned frame
    EXPECT_EQ(resumed, 1);
}

TEST(RoutineStart, NeedsALoadedSceneAndAValidRoutine) {
    Scene loose("loose");
    Runner& runner = loose.CreateRoot("r").AddComponent<Runner>();
    auto body = []() -> Routine { co_return; };
    // The two refusals can be told apart: runtime_error for a scene that is not loaded,
    // invalid_argument below for an empty Routine. Neither type derives from the other.
    EXPECT_THROW(runner.StartRoutine(body()), std::runtime_error);
    EXPECT_THROW(runner.GetTime(), std::runtime_error); // no application behind this scene

    Application app;
    app.GetSceneManager().RegisterScene("S",
                                        [](Scene& s) { s.CreateRoot("r").AddComponent<Runner>(); });
    app.GetSceneManager().LoadScene("S");
    app.GetSceneManager().ApplyPendingLoad();
    Runner* loaded = app.GetSceneManager().FindComponent<Runner>();
    EXPECT_THROW(loaded->StartRoutine(Routine()), std::invalid_argument);
    // A routine that never waits is over when the start returns.
    const RoutineId id = loaded->StartRoutine(body());
    EXPECT_FALSE(app.GetSceneManager().ActiveScene()->Routines().IsRunning(id));
}
