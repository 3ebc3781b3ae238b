// The game: the level map, or with --level ID the play scene on that level.
#include "engine/assets/AssetPaths.h"
#include "engine/host/PreferencesPath.h"
#include "engine/host/WindowHost.h"
#include "engine/prefs/SqlitePreferences.h"
#include "engine/scene/Application.h"
#include "play/core/LevelsList.h"
#include "scenes/GameScene.h"
#include "scenes/MapScene.h"
#include "scenes/ProgramOptions.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

int Fail(const std::string& line) {
    std::fprintf(stderr, "quiltor: %s\n", line.c_str());
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    using namespace Vantor::Quiltor;
    try {
        const ProgramOptions options =
            ParseProgramOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help) {
            std::fputs(ProgramUsage().c_str(), stdout);
            return 0;
        }
        if (options.version) {
            std::printf("quiltor %s\n", QUILTOR_VERSION);
            return 0;
        }
        if (!options.assets.empty())
            Engine::SetAssetRoot(options.assets);

        Engine::SqlitePreferences preferences(
            options.prefs.empty() ? Engine::DefaultPreferencesPath() : options.prefs);
        auto levels =
            std::make_shared<LevelsList>(LevelsList::Load(Engine::AssetRoot(), preferences));
        if (options.level) {
            if (*options.level < 1 || *options.level > levels->Count())
                return Fail("--level: Invalid levelId, must be >= 1 and <= Levels count (" +
                            std::to_string(levels->Count()) + ")");
            LevelsList::CurrentLevelId = *options.level;
        }

        Engine::Application app;
        RegisterGameScene(app, GameSceneContext{levels, &preferences, Engine::AssetRoot()});
        app.GetSceneManager().RegisterScene(
            MapSceneName, [levels](Engine::Scene& scene) { BuildMapScene(scene, *levels); });
        app.GetSceneManager().LoadScene(options.level ? GameSceneName : MapSceneName);

        Engine::WindowOptions window;
        window.width = options.width;
        window.height = options.height;
        window.recordPath = options.record;
        window.maxFrames = options.frames;
        Engine::WindowHost host(app, window);
        host.Run();
        return 0;
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}
