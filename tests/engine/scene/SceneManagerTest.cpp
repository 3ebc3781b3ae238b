/*
 * Steps an Application through FrameLoop and checks when loads, reloads, quitting and shutdown
 * take effect. Scene builders registered by name attach probes that write to a shared log, so one
 * joined string proves the order of lifecycle steps, installer calls, injection and drawing. A
 * load requested during a frame is carried out after that frame's draw, and the new scene's Start
 * waits for the next Step. A load requested before the first Step is carried out inside it, ahead
 * of its draw.
 */
#include "engine/host/FrameLoop.h"
#include "engine/scene/Application.h"
#include "engine/scene/Container.h"

#include "engine/scene/TestProbe.h"

#include <gtest/gtest.h>

using namespace Engine;
using EngineTest::EventLog;
using EngineTest::Probe;

namespace {

struct IService {
    virtual ~IService() = default;
};
struct Service : Component, IService {};

// Receives a service and records when it did so.
class Client : public Probe {
public:
    using Probe::Probe;
    void Inject(Container& container) override {
        service = container.Resolve<IService>().get();
        managerSeen = &GetSceneManager(); // reachable before the scene runs
        log->Add(tag + ".Inject");
    }
    IService* service = nullptr;
    SceneManager* managerSeen = nullptr;
};

class LoggingInstaller : public IInstaller {
public:
    explicit LoggingInstaller(std::shared_ptr<EventLog> log) : log_(std::move(log)) {}
    void InstallBindings(Container& container) override {
        log_->Add("install");
        // No instance is handed over here; the test later checks that the resolved IService is the
        // very Service the builder placed in the scene.
        container.BindFromHierarchy<IService, Service>();
    }

private:
    std::shared_ptr<EventLog> log_;
};

} // namespace

TEST(SceneManager, LoadTakesEffectAtTheEndOfTheFrameInOrder) {
    auto log = std::make_shared<EventLog>();
    Application app;
    std::vector<std::string> drawn;
    FrameLoop loop(app, [&](Scene* s) {
        // A frame without a scene would be recorded as "-"; the expected list has none, so both
        // frames drew with Map active.
        drawn.push_back(s ? s->Name() : "-");
        log->Add("draw");
    });
    SceneManager& scenes = app.GetSceneManager();
    scenes.RegisterScene("Map", [&](Scene& s) {
        Probe& p = s.CreateRoot("map").AddComponent<Probe>("map", log);
        p.onUpdate = [](Probe& self) {
            // The probe raises updates before calling this hook, so the request is made inside the
            // second Update, and that frame still draws Map.
            if (self.updates == 2)
                self.GetSceneManager().LoadScene("Game");
        };
    });
    auto installer = std::make_shared<LoggingInstaller>(log);
    scenes.RegisterScene("Game",
                         [&](Scene& s) {
                             log->Add("build");
                             Node& hidden = s.CreateRoot("services");
                             hidden.SetActive(false);
                             hidden.AddComponent<Service>();
                             s.CreateRoot("game").AddComponent<Client>("game", log);
                         },
                         {installer});

    scenes.LoadScene("Map");
    EXPECT_EQ(scenes.ActiveScene(), nullptr); // nothing happens before a frame
    loop.Step(0.5f);
    loop.Step(0.25f);
    EXPECT_EQ(scenes.ActiveScene()->Name(), "Game");
    EXPECT_EQ(drawn, (std::vector<std::string>{"Map", "Map"}));
    // Map is torn down before Game is built, and the installer runs between building and
    // injection, when the components it binds already exist. game.Start is absent because it
    // belongs to the next Step.
    EXPECT_EQ(log->Joined(), "map.Awake map.OnEnable map.Start map.Update draw map.Update draw "
                             "map.OnDisable map.OnDestroy build install game.Inject "
                             "game.Awake game.OnEnable");
    EXPECT_EQ(app.GetTime().TimeSinceLevelLoad(), 0.0f);
    log->Clear();

    loop.Step(0.125f);
    EXPECT_EQ(log->Joined(), "game.Start game.Update draw");
    EXPECT_EQ(app.GetTime().TimeSinceLevelLoad(), 0.125f);
    // 0.5 + 0.25 + 0.125 = 0.875: total time runs on across the load, while the level time
    // restarted at zero and holds only the last step.
    EXPECT_EQ(app.GetTime().TotalTime(), 0.875f);
    Client* client = scenes.FindComponent<Client>();
    ASSERT_NE(client, nullptr);
    // The Service pointer converts to its IService base before comparing. Passing true is needed
    // because the node holding it is inactive.
    EXPECT_EQ(client->service, scenes.FindComponent<Service>(true));
    EXPECT_EQ(client->managerSeen, &scenes);
    EXPECT_EQ(scenes.FindComponent<Service>(), nullptr); // inactive unless asked for
}

TEST(SceneManager, TheLastRequestOfAFrameWinsAndReloadingStartsAfresh) {
    auto log = std::make_shared<EventLog>();
    Application app;
    FrameLoop loop(app);
    SceneManager& scenes = app.GetSceneManager();
    scenes.RegisterScene("A", [&](Scene& s) { s.CreateRoot("a").AddComponent<Probe>("a", log); });
    scenes.RegisterScene("B", [&](Scene& s) { s.CreateRoot("b").AddComponent<Probe>("b", log); });
    scenes.LoadScene("A");
    loop.Step(0.1f);
    // The request for B is replaced before any Step, so no b entry appears. A is already active,
    // yet it is destroyed and built again rather than kept.
    scenes.LoadScene("B");
    scenes.LoadScene("A");
    log->Clear();
    loop.Step(0.1f);
    EXPECT_EQ(scenes.ActiveScene()->Name(), "A");
    EXPECT_EQ(log->Joined(), "a.Update a.OnDisable a.OnDestroy a.Awake a.OnEnable");
}

TEST(SceneManager, RefusesUnknownScenesAndBadRegistrations) {
    Application app;
    SceneManager& scenes = app.GetSceneManager();
    // The name is checked at the call, not at the swap, and a refused request leaves nothing
    // pending.
    EXPECT_THROW(scenes.LoadScene("Nowhere"), std::invalid_argument);
    EXPECT_FALSE(scenes.HasPendingLoad());
    scenes.RegisterScene("A", [](Scene&) {});
    EXPECT_THROW(scenes.RegisterScene("A", [](Scene&) {}), std::invalid_argument);
    EXPECT_THROW(scenes.RegisterScene("", [](Scene&) {}), std::invalid_argument);
    EXPECT_THROW(scenes.RegisterScene("B", nullptr), std::invalid_argument);
    EXPECT_FALSE(scenes.QuitRequested());
    // Quitting is requested before the loop exists, and the loop made afterwards still reports it.
    scenes.Quit();
    FrameLoop loop(app);
    EXPECT_TRUE(loop.QuitRequested());
}

TEST(SceneManager, ShutdownEndsTheSceneWithItsSteps) {
    // Declared outside the block so that the log can be read after the application is gone.
    auto log = std::make_shared<EventLog>();
    {
        Application app;
        FrameLoop loop(app);
        app.GetSceneManager().RegisterScene(
            "A", [&](Scene& s) { s.CreateRoot("a").AddComponent<Probe>("a", log); });
        app.GetSceneManager().LoadScene("A");
        loop.Step(0.1f);
        // Cleared so that only the steps caused by leaving the block remain.
        log->Clear();
    }
    EXPECT_EQ(log->Joined(), "a.OnDisable a.OnDestroy");
}
