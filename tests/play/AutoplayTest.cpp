#include "scenes/Autoplay.h"
#include "engine/host/HeadlessHost.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneManager.h"
#include "levels/Level.h"
#include "play/core/LevelsList.h"
#include "scenes/GameScene.h"
#include "scenes/MapScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

namespace Vantor::Quiltor {
namespace {

// The map and play scenes over the generated levels, on a small headless screen.
struct AutoplayWorld {
    Engine::MemoryPreferences prefs;
    std::shared_ptr<LevelsList> levels =
        std::make_shared<LevelsList>(std::vector<std::shared_ptr<const Level>>{}, prefs);
    Engine::Application app;
    Engine::HeadlessHost host{app, 540, 960, 1.0f / 60.0f};
    std::ostringstream out;
    std::ostringstream err;

    AutoplayWorld() {
        RegisterGameScene(
            app,
            GameSceneContext{levels, &prefs, std::filesystem::path(QUILTOR_SOURCE_DIR) / "assets"});
        LevelsList& list = *levels;
        app.GetSceneManager().RegisterScene(
            MapSceneName, [&list](Engine::Scene& scene) { BuildMapScene(scene, list); });
        LevelsList::CurrentLevelId = 1;
        app.GetSceneManager().LoadScene(MapSceneName);
        host.Step();
    }
    ~AutoplayWorld() { LevelsList::CurrentLevelId = 1; }

    int Play(int from, int to, const std::filesystem::path& shots = {}) {
        return Autoplay(app, host, *levels, from, to, shots, out, err);
    }
};

TEST(Autoplay, PlaysLevelsFromTheMapWithEveryFigureAtItsFirstDrop) {
    AutoplayWorld world;
    const auto shots = std::filesystem::path(::testing::TempDir()) / "quiltor-autoplay-shots";
    std::filesystem::remove_all(shots);
    ASSERT_EQ(world.Play(1, 2, shots), 0) << world.err.str();

    const std::regex line(R"(level (\d+) (Square|Hexagon|Triangle) (\d+) figures (\d+) drops )"
                          R"((\d+\.\d\d) s (Good|Excellent|Perfect))");
    std::istringstream lines(world.out.str());
    int expected = 1;
    for (std::string text; std::getline(lines, text); ++expected) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(text, m, line)) << text;
        EXPECT_EQ(std::stoi(m[1]), expected);
        Level level;
        level.BuildRandom(expected - 1);
        EXPECT_EQ(std::stoi(m[3]), level.FigureCount) << text;
        EXPECT_EQ(m[4], m[3]) << text;
        EXPECT_LT(std::stod(m[5]), 10.0) << text;
        EXPECT_EQ(m[6], "Perfect") << text;
        // The progress store keeps the grade, and the win panel was pictured.
        EXPECT_EQ(world.prefs.GetInt(LevelsList::LevelResultKey(expected), 0), 3);
        EXPECT_TRUE(
            std::filesystem::exists(shots / ("level-" + std::to_string(expected) + ".png")));
    }
    EXPECT_EQ(expected, 3);
    EXPECT_EQ(world.err.str(), "");
    std::filesystem::remove_all(shots);
}

TEST(Autoplay, StopsAtALevelTheMapDoesNotOpen) {
    AutoplayWorld world;
    EXPECT_EQ(world.Play(12, 13), 1);
    EXPECT_EQ(world.out.str(), "");
    EXPECT_EQ(world.err.str(), "quiltor: level 12 is not opened on the map\n");
}

} // namespace
} // namespace Vantor::Quiltor
