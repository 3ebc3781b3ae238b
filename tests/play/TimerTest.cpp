/*
 * Drives a timer through a headless host at a fixed quarter second a frame and compares what it
 * reports with exact floats, which works because multiples of 0.25 have no rounding error. The rig
 * collects the reports through a subscription, so the test can read both that list and the timer's
 * current value.
 */
#include "play/Timer.h"

#include "engine/host/HeadlessHost.h"
#include "engine/scene/Application.h"

#include <gtest/gtest.h>

namespace Vantor::Quiltor {
namespace {

struct TimerRig {
    TimerRig() {
        app.GetSceneManager().RegisterScene("Game", [this](Engine::Scene& scene) {
            timer = &scene.CreateRoot("Timer").AddComponent<Timer>();
        });
        app.GetSceneManager().LoadScene("Game");
        // The scene builder above sets the timer pointer, so it must have run before the
        // subscription dereferences it.
        host.Step();
        timer->Change().Subscribe(&reports, [this](const void* sender, TimerArgs& e) {
            EXPECT_EQ(sender, timer);
            reports.push_back(e.Value());
        });
    }
    Engine::Application app;
    Engine::HeadlessHost host{app, 100, 100, 0.25f};
    Timer* timer = nullptr;
    std::vector<float> reports;
};

TEST(Timer, ReportsEveryFrameWhileRunningAndFreezesWhenStopped) {
    TimerRig rig;
    rig.host.Step();
    EXPECT_TRUE(rig.reports.empty()) << "a new timer is stopped";

    rig.timer->Restart();
    EXPECT_TRUE(rig.reports.empty()) << "Restart itself reports nothing";
    rig.host.RunFrames(3);
    EXPECT_EQ(rig.reports, (std::vector<float>{0.25f, 0.5f, 0.75f}));

    rig.timer->Stop();
    rig.host.RunFrames(2);
    EXPECT_EQ(rig.reports.size(), 3u);
    EXPECT_EQ(rig.timer->Value(), 0.75f);

    rig.timer->Restart();
    EXPECT_EQ(rig.timer->Value(), 0.0f);
    // Without the reset this frame would report 1.0, which is 0.75 plus 0.25.
    rig.host.Step();
    EXPECT_EQ(rig.reports.back(), 0.25f);
}

} // namespace
} // namespace Vantor::Quiltor
