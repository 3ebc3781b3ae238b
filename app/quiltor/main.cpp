// The game: the level map, or with --level ID the play scene on that level.
#include "engine/assets/AssetPaths.h"
#include "engine/host/PreferencesPath.h"
#include "engine/host/WindowHost.h"
#include "engine/prefs/SqlitePreferences.h"
#include "engine/scene/Application.h"
#include "play/core/LevelsList.h"
#include "scenes/GameScene.h"
#include "scenes/GameStart.h"
#include "scenes/MapScene.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* Usage =
    "usage: quiltor [--level ID] [--prefs PATH] [--assets DIR] [--size WxH] [--record PATH]\n"
    "  --level ID     start on level ID instead of the level map\n"
    "  --prefs PATH   preferences file (default: the user's data folder)\n"
    "  --assets DIR   assets folder (default: found beside the program)\n"
    "  --size WxH     window size (default 540x960)\n"
    "  --record PATH  write the input played as an input script\n";

int Fail(const std::string& line) {
    std::fprintf(stderr, "quiltor: %s\n", line.c_str());
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    using namespace Vantor::Quiltor;
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        const GameStartOptions options = TakeGameStartOptions(args);
        const Engine::WindowOptions window = Engine::TakeWindowOptions(args);
        if (options.help) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (!args.empty())
            return Fail("unknown option '" + args.front() + "' (see --help)");
        if (!options.assets.empty())
            Engine::SetAssetRoot(options.assets);

        Engine::SqlitePreferences preferences(options.preferencesPath.empty()
                                                  ? Engine::DefaultPreferencesPath()
                                                  : options.preferencesPath);
        auto levels =
            std::make_shared<LevelsList>(LevelsList::Load(Engine::AssetRoot(), preferences));
        if (options.levelId) {
            if (const std::string fault = CheckLevelId(*options.levelId, levels->Count());
                !fault.empty())
                return Fail("--level: " + fault);
            LevelsList::CurrentLevelId = *options.levelId;
        }

        Engine::Application app;
        RegisterGameScene(app, GameSceneContext{levels, &preferences, Engine::AssetRoot()});
        app.GetSceneManager().RegisterScene(
            MapSceneName, [levels](Engine::Scene& scene) { BuildMapScene(scene, *levels); });
        app.GetSceneManager().LoadScene(options.levelId ? GameSceneName : MapSceneName);
        Engine::WindowHost host(app, window);
        host.Run();
        return 0;
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}
