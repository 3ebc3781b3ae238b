/*
 * Steps a frame loop by hand and checks the order of work in one frame: updates, routines waiting
 * for the next frame, drawing, end-of-frame routines, then the scene change asked for on the way.
 * The component and the drawer append to one shared log, so its order is the order of the calls.
 * The loop must also run with no scene and throw on a negative or non-finite step.
 */
#include "engine/host/FrameLoop.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Application.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Logs each phase it takes part in, tagged with the frame number.
struct Phases : Component {
    std::vector<std::string>* log = nullptr;
    void Add(const std::string& what) {
        log->push_back(what + std::to_string(GetTime().FrameCount()));
    }
    Routine Timed() {
        for (;;) {
            co_await WaitForNextFrame{};
            Add("timed");
        }
    }
    Routine EndOfFrame() {
        for (;;) {
            co_await WaitForEndOfFrame{};
            Add("eof");
        }
    }
    void Start() override {
        StartRoutine(Timed());
        StartRoutine(EndOfFrame());
    }
    void Update() override {
        Add("update");
        if (GetInput().GetMouseButtonDown(0))
            Add("press");
        if (GetTime().FrameCount() == 2)
            GetSceneManager().LoadScene("B");
    }
    void OnDestroy() override { log->push_back("unload"); }
};

} // namespace

TEST(FrameLoop, RunsTheStepsOfAFrameInOrder) {
    Application app;
    std::vector<std::string> log;
    // log is null until the builder sets it, so nothing may call Add before that.
    app.GetSceneManager().RegisterScene(
        "A", [&](Scene& s) { s.CreateRoot("p").AddComponent<Phases>().log = &log; });
    app.GetSceneManager().RegisterScene("B", [&](Scene&) { log.push_back("buildB"); });
    FrameLoop loop(app,
                   [&](Scene* s) { log.push_back("draw" + (s ? s->Name() : std::string("-"))); });

    app.GetSceneManager().LoadScene("A"); // applied before the first frame
    app.GetInput().PressMouseButton(0);   // a host fills input before the step
    loop.Step(0.1f);
    loop.Step(0.1f);
    // The routines start in frame 1 and the wait for the next frame ends in frame 2, so there is
    // no timed1; eof1 still comes in the starting frame.
    EXPECT_EQ(log, (std::vector<std::string>{"update1", "press1", "drawA", "eof1", "update2",
                                             "timed2", "drawA", "eof2", "unload", "buildB"}));
    EXPECT_EQ(app.GetSceneManager().ActiveScene()->Name(), "B");
    EXPECT_EQ(loop.FrameCount(), 2);
    EXPECT_TRUE(app.GetInput().GetMouseButton(0));
    EXPECT_FALSE(app.GetInput().GetMouseButtonDown(0)); // the edge ended with its frame
}

TEST(FrameLoop, DrawsWithoutASceneAndRefusesBadSteps) {
    Application app;
    int draws = 0;
    FrameLoop loop(app);
    loop.SetDrawer([&](Scene* s) {
        EXPECT_EQ(s, nullptr);
        ++draws;
    });
    loop.Step(0.0f);
    EXPECT_EQ(draws, 1);
    for (float bad : {-0.01f, NAN, INFINITY})
        EXPECT_THROW(loop.Step(bad), std::invalid_argument) << bad;
    // The zero step counted as a frame; the three that threw did not.
    EXPECT_EQ(app.GetTime().FrameCount(), 1);
}
