/*
 * Builds a small play scene and checks what its installers hand to components that ask for their
 * dependencies. Loading the scene fills two probes through their Inject method, while the scene
 * builder keeps plain pointers to the components it made. The tests then compare the two by
 * address, which shows whether a dependency is the scene's own component, the shared level list or
 * a fresh object for each asker.
 */
#include "composition/Config.h"
#include "composition/SOInstaller.h"
#include "composition/TestInstaller.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/Application.h"
#include "engine/scene/Container.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/AudioPlayer.h"
#include "frontend/Settings.h"
#include "play/Timer.h"
#include "play/WinPanel.h"
#include "play/core/ILevelResult.h"
#include "play/core/LevelsList.h"

#include <gtest/gtest.h>

using namespace Vantor::Quiltor;

namespace {

// Takes what the play controller takes.
struct Probe : Engine::Component {
    std::shared_ptr<IConfig> config;
    std::shared_ptr<ITimer> timer;
    std::shared_ptr<IWinPanel> winPanel;
    std::shared_ptr<IAudioPlayer> audioPlayer;
    std::shared_ptr<ILevelResult> levelResult;
    std::shared_ptr<Settings> settings;
    std::shared_ptr<ISettings> settingsInterface;
    std::shared_ptr<Engine::Camera> camera;
    std::shared_ptr<LevelsList> levelsList;
    // The test does not call this itself: the fields are filled during the scene load and are null
    // before it.
    void Inject(Engine::Container& c) override {
        config = c.Resolve<IConfig>();
        timer = c.Resolve<ITimer>();
        winPanel = c.Resolve<IWinPanel>();
        audioPlayer = c.Resolve<IAudioPlayer>();
        levelResult = c.Resolve<ILevelResult>();
        settings = c.Resolve<Settings>();
        settingsInterface = c.Resolve<ISettings>();
        camera = c.Resolve<Engine::Camera>();
        levelsList = c.Resolve<LevelsList>();
    }
};

struct PlayScene {
    Engine::Application app;
    // Has to stand before levels, whose initialiser uses it, because members are initialised in
    // the order of declaration.
    Engine::MemoryPreferences prefs;
    std::shared_ptr<LevelsList> levels =
        std::make_shared<LevelsList>(std::vector<std::shared_ptr<const Level>>{}, prefs);
    // These plain pointers own nothing. The scene builder below sets them, and they are meant for
    // use while app lives.
    Probe* first = nullptr;
    Probe* second = nullptr;
    Config* config = nullptr;
    Timer* timer = nullptr;
    WinPanel* winPanel = nullptr;
    AudioPlayer* audio = nullptr;
    Settings* settings = nullptr;
    Engine::Camera* camera = nullptr;

    PlayScene() {
        app.GetSceneManager().RegisterScene(
            "Game",
            [this](Engine::Scene& scene) {
                // The installer and the probes are added before the components they need, so the
                // dependencies cannot be resolved as each node is added, only once the scene is
                // built.
                scene.CreateRoot("Installer").AddComponent<TestInstaller>();
                first = &scene.CreateRoot("First").AddComponent<Probe>();
                second = &scene.CreateRoot("Second").AddComponent<Probe>();
                camera = &scene.CreateRoot("Camera").AddComponent<Engine::Camera>();
                config = &scene.CreateRoot("Config").AddComponent<Config>();
                timer = &scene.CreateRoot("Timer").AddComponent<Timer>();
                Engine::Node& panel = scene.CreateRoot("Win");
                panel.SetActive(false);
                // Empty objects are enough, since the tests only compare addresses.
                winPanel = &panel.AddComponent<WinPanel>(WinPanel::Objects{});
                Engine::Node& hidden = scene.CreateRoot("Settings");
                hidden.SetActive(false);
                settings = &hidden.AddComponent<Settings>(prefs, Settings::Objects{});
                Engine::Node& sound = scene.CreateRoot("Audio");
                auto& source = sound.AddComponent<Engine::AudioSource>();
                // The one source fills all three places, as no sound is played. The settings are
                // dereferenced here, so they must have been created above.
                audio = &sound.AddComponent<AudioPlayer>(std::vector<Engine::AudioSource*>{&source},
                                                         &source, &source, *settings);
            },
            {std::make_shared<SOInstaller>(levels)});
        // LoadScene only asks for the scene. No frame is run here to carry that out, so the
        // pending load is applied by hand; until then the pointers above are null.
        app.GetSceneManager().LoadScene("Game");
        app.GetSceneManager().ApplyPendingLoad();
    }
};

} // namespace

TEST(TestInstaller, SuppliesTheScenesOwnComponents) {
    PlayScene scene;
    const Probe& p = *scene.first;
    EXPECT_EQ(p.config.get(), scene.config);
    EXPECT_EQ(p.timer.get(), scene.timer);
    EXPECT_EQ(p.winPanel.get(), scene.winPanel);
    EXPECT_EQ(p.audioPlayer.get(), scene.audio);
    EXPECT_EQ(p.camera.get(), scene.camera);
    // The list is no component of the scene: it is the object that was given to SOInstaller.
    EXPECT_EQ(p.levelsList, scene.levels);
    // Found although its node is inactive; one component behind both bindings.
    EXPECT_EQ(p.settings.get(), scene.settings);
    EXPECT_EQ(p.settingsInterface.get(), scene.settings);
}

TEST(TestInstaller, SharedComponentsButAGradingObjectEach) {
    PlayScene scene;
    EXPECT_EQ(scene.first->timer, scene.second->timer);
    EXPECT_EQ(scene.first->winPanel, scene.second->winPanel);
    // Checked first because a null result beside a real one would also pass as different.
    ASSERT_NE(scene.first->levelResult, nullptr);
    EXPECT_NE(scene.first->levelResult, scene.second->levelResult);
}
