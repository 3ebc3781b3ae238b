/*
 * Pins down the order of lifecycle calls on components as a scene loads, runs and changes under
 * its own updates. Components are probes that write their name and the call into a shared log, and
 * a test compares the joined log with the exact expected sequence. Load brings a scene up without
 * running a frame, so Awake and OnEnable are logged before the first Step, and Start and Update
 * during it. Tests clear the log between phases to look at one stretch alone.
 */
#include "engine/host/FrameLoop.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Application.h"

#include "engine/scene/TestProbe.h"

#include <gtest/gtest.h>

using namespace Engine;
using EngineTest::EventLog;
using EngineTest::Probe;

namespace {

// One loaded scene "S" built by the test's builder, run by a frame loop at 60 fps.
class LoadedScene : public ::testing::Test {
protected:
    // The builder runs within this call, so pointers it stores in the test's locals are set when
    // Load returns.
    void Load(SceneBuilder builder) {
        app.GetSceneManager().RegisterScene("S", std::move(builder));
        app.GetSceneManager().LoadScene("S");
        app.GetSceneManager().ApplyPendingLoad();
        scene = app.GetSceneManager().ActiveScene();
    }
    void Step() { loop.Step(1.0f / 60.0f); }

    // Shared with the probes, each of which is handed this pointer when it is added.
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
    Application app;
    FrameLoop loop{app};
    Scene* scene = nullptr;
};

} // namespace

TEST_F(LoadedScene, StartRunsOnceBeforeTheFirstUpdateOfEveryComponent) {
    Load([&](Scene& s) {
        s.CreateRoot("a").AddComponent<Probe>("a", log);
        s.CreateRoot("b").AddComponent<Probe>("b", log);
    });
    // Enabling follows awakening component by component: a is finished with both before b begins.
    EXPECT_EQ(log->Joined(), "a.Awake a.OnEnable b.Awake b.OnEnable");
    log->Clear();
    Step();
    Step();
    // All Starts come ahead of the first Update, and the second step adds updates but no further
    // Start.
    EXPECT_EQ(log->Joined(), "a.Start b.Start a.Update b.Update a.Update b.Update");
}

TEST_F(LoadedScene, ActivationDrivesEnableAndDisable) {
    Probe* inner = nullptr;
    Load([&](Scene& s) {
        Node& outer = s.CreateRoot("outer");
        inner = &outer.CreateChild("inner").AddComponent<Probe>("inner", log);
        Node& asleep = s.CreateRoot("asleep");
        // Switched off before the probe is added, so loading the scene does not awaken it.
        asleep.SetActive(false);
        asleep.AddComponent<Probe>("asleep", log);
    });
    Step();
    log->Clear();
    Node& outer = *scene->FindNode("outer");
    outer.SetActive(false);
    Step(); // no update while inactive
    outer.SetActive(true);
    inner->SetEnabled(false);
    Step();
    inner->SetEnabled(true);
    // The four entries are outer off, outer on, SetEnabled(false) and SetEnabled(true). Both steps
    // in between fell in stretches where inner was inactive or disabled, so no Update appears.
    EXPECT_EQ(log->Joined(), "inner.OnDisable inner.OnEnable inner.OnDisable inner.OnEnable");
    log->Clear();

    // A node first activated late is awoken then, and started before its first update.
    scene->FindNode("asleep", true)->SetActive(true);
    Step();
    // Start for asleep precedes all updates of the frame, even that of inner, which stands earlier
    // in the hierarchy. inner has no Start here because it had one in the first step.
    EXPECT_EQ(log->Joined(),
              "asleep.Awake asleep.OnEnable asleep.Start inner.Update asleep.Update");
}

TEST_F(LoadedScene, ComponentsMadeDuringAFrameJoinInTheNextOne) {
    Load([&](Scene& s) {
        Probe& spawner = s.CreateRoot("spawner").AddComponent<Probe>("spawner", log);
        // The child is made in the middle of the Start phase. It is awoken and enabled on the
        // spot, but its Start and first Update wait for the next frame.
        spawner.onStart = [this](Probe& self) {
            Node& made = self.GetNode().CreateChild("made");
            made.AddComponent<Probe>("made", log);
        };
    });
    log->Clear();
    Step();
    Step();
    EXPECT_EQ(log->Joined(), "spawner.Start made.Awake made.OnEnable spawner.Update "
                             "made.Start spawner.Update made.Update");
}

TEST_F(LoadedScene, DestroyingDuringUpdateIsImmediateAndSkipsTheVictim) {
    Probe* victim = nullptr;
    Load([&](Scene& s) {
        Probe& killer = s.CreateRoot("killer").AddComponent<Probe>("killer", log);
        Node& board = s.CreateRoot("board");
        victim = &board.CreateChild("cell").AddComponent<Probe>("cell", log);
        board.CreateChild("cell2").CreateChild("leaf").AddComponent<Probe>("leaf", log);
        // The capture refers to the node itself, which lives on after the builder and its local
        // names are gone.
        killer.onUpdate = [&board = board](Probe&) {
            // Children returns a list of its own, so destroying nodes does not disturb the loop.
            for (Node* child : board.Children())
                child->Destroy();
            // Gone within the call: a walk right after the destruction meets nothing.
            EXPECT_EQ(board.ChildCount(), 0u);
            EXPECT_EQ(board.GetComponentInChildren<Probe>(true), nullptr);
        };
    });
    Step();
    // cell and leaf were started in this frame yet have no Update, because killer comes first and
    // removed them. leaf goes with its parent cell2, as destruction covers the whole subtree.
    EXPECT_EQ(log->Joined(), "killer.Awake killer.OnEnable cell.Awake cell.OnEnable leaf.Awake "
                             "leaf.OnEnable killer.Start cell.Start leaf.Start killer.Update "
                             "cell.OnDisable cell.OnDestroy leaf.OnDisable leaf.OnDestroy");
    EXPECT_EQ(scene->FindComponents<Probe>(true).size(), 1u);
}

TEST_F(LoadedScene, AnUpdateSwitchingOffOrDetachingLaterComponentsSkipsThem) {
    std::unique_ptr<Node> taken;
    Load([&](Scene& s) {
        Probe& first = s.CreateRoot("first").AddComponent<Probe>("first", log);
        Node& off = s.CreateRoot("off");
        off.AddComponent<Probe>("off", log);
        Node& blink = s.CreateRoot("blink");
        blink.AddComponent<Probe>("blink", log);
        Node& away = s.CreateRoot("away");
        away.AddComponent<Probe>("away", log);
        // The nodes are captured as pointers by value, since the builder's local references end
        // before this runs. taken belongs to the test and may be captured by reference.
        first.onUpdate = [off = &off, blink = &blink, away = &away, &taken](Probe& self) {
            // Limits the changes to the first update. In a later one the away pointer would refer
            // to a freed node.
            if (self.updates > 1)
                return;
            off->SetActive(false);
            // Off and on again within the update: it still runs this frame.
            blink->SetActive(false);
            blink->SetActive(true);
            // Taken out and freed: the frame must not reach it.
            taken = away->Detach();
            taken.reset();
        };
    });
    log->Clear();
    Step();
    // off and away were started but have no Update, while blink runs last in its usual turn. away
    // logs OnDisable on leaving the scene and no OnDestroy when it is freed.
    EXPECT_EQ(log->Joined(), "first.Start off.Start blink.Start away.Start first.Update "
                             "off.OnDisable blink.OnDisable blink.OnEnable away.OnDisable "
                             "blink.Update");
}

TEST_F(LoadedScene, AComponentMayDestroyItsOwnNode) {
    Load([&](Scene& s) {
        Probe& self = s.CreateRoot("self").AddComponent<Probe>("self", log);
        self.onUpdate = [](Probe& me) {
            me.GetNode().Destroy();
            // Still readable until the frame ends.
            EXPECT_TRUE(me.IsDestroyed());
            EXPECT_TRUE(me.GetNode().IsDestroyed());
        };
        s.CreateRoot("next").AddComponent<Probe>("next", log);
    });
    log->Clear();
    Step();
    Step();
    // OnDisable and OnDestroy come within the Destroy call, so they precede next.Update of the
    // same frame. The second step adds only next.Update.
    EXPECT_EQ(log->Joined(), "self.Start next.Start self.Update self.OnDisable self.OnDestroy "
                             "next.Update next.Update");
    EXPECT_EQ(scene->RootCount(), 1u);
}

TEST_F(LoadedScene, MovingANodeFollowsTheActivityOfItsNewPlace) {
    Probe* figure = nullptr;
    Load([&](Scene& s) {
        figure = &s.CreateRoot("pool").CreateChild("figure").AddComponent<Probe>("figure", log);
        s.CreateRoot("closed").SetActive(false);
    });
    Step();
    log->Clear();
    Node& node = figure->GetNode();
    // The target is inactive, so FindNode needs true to see it. Moving there disables figure, and
    // moving back to the active pool enables it.
    node.SetParent(scene->FindNode("closed", true));
    node.SetParent(scene->FindNode("pool"));
    EXPECT_EQ(log->Joined(), "figure.OnDisable figure.OnEnable");
    log->Clear();

    // Out of the scene: disabled and its routines end; back in: enabled, not started again.
    auto routine = [](int& resumed) -> Routine {
        for (;;) {
            co_await WaitForNextFrame{};
            ++resumed;
        }
    };
    int resumed = 0;
    // The first step runs up to the wait straight away and leaves resumed at 0, so any increase
    // would come from a later frame.
    figure->StartRoutine(routine(resumed));
    // taken now owns the node, which keeps figure valid while it is outside the scene.
    std::unique_ptr<Node> taken = node.Detach();
    EXPECT_EQ(scene->FindComponent<Probe>(true), nullptr);
    Step();
    EXPECT_EQ(resumed, 0);
    scene->FindNode("pool")->AddChild(std::move(taken));
    Step();
    // The log has no second figure.Start: having been started once survives leaving the scene and
    // coming back.
    EXPECT_EQ(log->Joined(), "figure.OnDisable figure.OnEnable figure.Update");
}
