/*
 * Checks how a container hands out objects under its kinds of binding, and how it refuses bad
 * requests. In the first test a scene is loaded with two installers, one sitting in the scene as a
 * component and one registered beside it, and two identical components resolve the same three
 * types. Comparing what the two received shows which objects are shared and which are made per
 * request. The second test drives a container directly, with no application or loaded scene.
 */
#include "engine/scene/Container.h"
#include "engine/host/FrameLoop.h"
#include "engine/scene/Application.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct ITimer {
    virtual ~ITimer() = default;
};
// With two bases, the ITimer part need not have the same address as the component, so the pointers
// are compared after a cast to ITimer.
struct Timer : Component, ITimer {};

struct ILevelResult {
    virtual ~ILevelResult() = default;
    virtual int Attempts() const = 0;
};
struct LevelResult : ILevelResult {
    int attempts = 0;
    int Attempts() const override { return attempts; }
};

// A plain type without an interface, bound as itself. The 42 lets a test recognise the bound
// object's contents.
struct LevelsList {
    int count = 42;
};

// A play controller asking for what the bindings supply.
struct Game : Component {
    // Runs before Start, so Start can already use what was resolved here.
    void Inject(Container& c) override {
        timer = c.Resolve<ITimer>();
        result = c.Resolve<ILevelResult>();
        levels = c.Resolve<LevelsList>();
    }
    // Records the order: it stays false if Start came before injection.
    void Start() override { startedWithTimer = timer != nullptr; }
    std::shared_ptr<ITimer> timer;
    std::shared_ptr<ILevelResult> result;
    std::shared_ptr<LevelsList> levels;
    bool startedWithTimer = false;
};

// An installer that lives in the scene, as the play scene's binding list does.
struct PlayInstaller : Component, IInstaller {
    void InstallBindings(Container& c) override {
        // Resolves to the Timer that already sits in the scene, whereas BindNew below makes a
        // fresh LevelResult for each request.
        c.BindFromHierarchy<ITimer, Timer>();
        c.BindNew<ILevelResult, LevelResult>();
    }
};

// An installer registered with the scene, binding an object that outlives scenes.
struct AssetInstaller : IInstaller {
    // The installer holds its own reference, so the list does not depend on any scene or container
    // for its lifetime.
    std::shared_ptr<LevelsList> levels = std::make_shared<LevelsList>();
    void InstallBindings(Container& c) override { c.BindInstance(levels); }
};

} // namespace

TEST(Container, LifetimesPerBinding) {
    Application app;
    auto assets = std::make_shared<AssetInstaller>();
    app.GetSceneManager().RegisterScene("Game",
                                        [](Scene& s) {
                                            s.CreateRoot("installer").AddComponent<PlayInstaller>();
                                            Node& timers = s.CreateRoot("timers");
                                            timers.SetActive(false); // found all the same
                                            timers.CreateChild("timer").AddComponent<Timer>();
                                            s.CreateRoot("a").AddComponent<Game>();
                                            s.CreateRoot("b").AddComponent<Game>();
                                        },
                                        {assets});
    app.GetSceneManager().LoadScene("Game");
    FrameLoop loop(app);
    loop.Step(0.1f);

    const auto games = app.GetSceneManager().FindComponents<Game>();
    ASSERT_EQ(games.size(), 2u);
    // The argument true includes inactive nodes, needed because the timer's parent is switched
    // off.
    Timer* timer = app.GetSceneManager().ActiveScene()->FindComponent<Timer>(true);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(games[0]->timer.get(), static_cast<ITimer*>(timer));
    EXPECT_EQ(games[0]->timer, games[1]->timer);
    ASSERT_NE(games[0]->result, nullptr);
    EXPECT_NE(games[0]->result, games[1]->result);
    EXPECT_EQ(games[0]->levels, assets->levels);
    EXPECT_EQ(games[1]->levels->count, 42);
    EXPECT_TRUE(games[0]->startedWithTimer);
    // A per-request object belongs to its requester alone.
    EXPECT_EQ(games[0]->result.use_count(), 1);
}

TEST(Container, ResolvesInstancesAndFactoriesAndRefusesMistakes) {
    Scene scene("empty");
    Container c(&scene);
    LevelsList list;
    // Binding by reference hands out this very object, so list has to outlive the use of whatever
    // is resolved from it.
    c.BindInstance(list);
    EXPECT_EQ(c.Resolve<LevelsList>().get(), &list);
    int made = 0;
    // The factory runs once per request: made goes to 1, then 2, and the two results report those
    // numbers.
    c.BindFactory<ILevelResult>([&made] {
        auto r = std::make_shared<LevelResult>();
        r->attempts = ++made;
        return r;
    });
    EXPECT_EQ(c.Resolve<ILevelResult>()->Attempts(), 1);
    EXPECT_EQ(c.Resolve<ILevelResult>()->Attempts(), 2);

    // LevelsList is already bound, and a second binding is refused.
    EXPECT_THROW(c.BindInstance(list), std::invalid_argument);
    EXPECT_THROW(c.BindInstance(std::shared_ptr<ITimer>()), std::invalid_argument);
    // The refused null instance left no binding behind, so the lookups below find ITimer unbound.
    EXPECT_FALSE(c.HasBinding<ITimer>());
    EXPECT_EQ(c.TryResolve<ITimer>(), nullptr);
    // Caught by hand because the message matters: it has to name the type that could not be
    // resolved.
    try {
        c.Resolve<ITimer>();
        FAIL() << "expected a refusal";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("ITimer"), std::string::npos) << e.what();
    }
    // A hierarchy binding whose component is missing fails when it is asked for.
    c.BindFromHierarchy<ITimer, Timer>();
    try {
        c.Resolve<ITimer>();
        FAIL() << "expected a refusal";
    } catch (const std::runtime_error& e) {
        // This time the message has to contain the name of the scene that was searched, "empty".
        EXPECT_NE(std::string(e.what()).find("empty"), std::string::npos) << e.what();
    }
}
