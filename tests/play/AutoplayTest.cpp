#include "scenes/Autoplay.h"
#include "engine/host/HeadlessHost.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "levels/Level.h"
#include "play/core/LevelsList.h"
#include "scenes/GameScene.h"
#include "scenes/MapScene.h"
#include "scenes/UiKit.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

namespace Vantor::Quiltor {
namespace {

// The map and play scenes over the generated levels, on a small headless screen.
struct AutoplayWorld {
    Engine::MemoryPreferences prefs;
    std::shared_ptr<LevelsList> levels;
    Engine::Application app;
    Engine::HeadlessHost host{app, 540, 960, 1.0f / 60.0f};
    std::ostringstream out;
    std::ostringstream err;

    // Levels 1 to `solved` are already solved when the map opens, on the page
    // after level `newest`.
    explicit AutoplayWorld(std::vector<std::shared_ptr<const Level>> authored = {}, int solved = 0,
                           int newest = 0) {
        for (int id = 1; id <= solved; ++id)
            prefs.SetInt(LevelsList::LevelResultKey(id), 1);
        prefs.SetInt("maxOpenedLevel", newest);
        levels = std::make_shared<LevelsList>(std::move(authored), prefs);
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
    // A folder of its own: other checkouts on the machine run this test too.
    const TempFolder folder("quiltor-autoplay");
    const auto shots = folder / "shots";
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

    // The picture of the last level, still on screen, was taken with its three
    // stars popped in: each star's middle is gold.
    const auto picture = Engine::Texture2D::LoadPng(shots / "level-2.png");
    ASSERT_NE(picture, nullptr);
    const auto* parts = world.app.GetSceneManager().FindComponent<GameSceneParts>();
    ASSERT_NE(parts, nullptr);
    Engine::Node* card = parts->winPanelNode->FindChild("Card");
    ASSERT_NE(card, nullptr);
    for (const char* name : {"Star1", "Star2", "Star3"}) {
        Engine::Node* star = card->FindChild(name);
        ASSERT_NE(star, nullptr) << name;
        const Engine::Vector2 middle =
            star->GetComponent<Engine::RectTransform>()->ScreenRect().Center();
        const Engine::Color c =
            picture->GetPixel(static_cast<int>(middle.x), static_cast<int>(middle.y));
        EXPECT_NEAR(c.r, Ui::Gold.r, 3.0f / 255.0f) << name;
        EXPECT_NEAR(c.g, Ui::Gold.g, 3.0f / 255.0f) << name;
        EXPECT_NEAR(c.b, Ui::Gold.b, 3.0f / 255.0f) << name;
    }
}

TEST(Autoplay, StopsAtALevelTheMapDoesNotOpen) {
    AutoplayWorld world;
    EXPECT_EQ(world.Play(12, 13), 1);
    EXPECT_EQ(world.out.str(), "");
    EXPECT_EQ(world.err.str(), "quiltor: level 12 is not opened on the map\n");
}

TEST(Autoplay, PagesTheMapBothWaysToTheLevelItNeeds) {
    // Ten levels solved: the map opens on page 2, and level 1 is on page 1.
    AutoplayWorld back({}, 10, 10);
    ASSERT_EQ(back.Play(1, 1), 0) << back.err.str();
    EXPECT_EQ(back.prefs.GetInt(LevelsList::LevelResultKey(1), 0), 3);
    // The map on page 1 and level 19 open: two pages ahead.
    AutoplayWorld ahead({}, 18, 0);
    ASSERT_EQ(ahead.Play(19, 19), 0) << ahead.err.str();
    EXPECT_EQ(ahead.prefs.GetInt(LevelsList::LevelResultKey(19), 0), 3);
}

TEST(Autoplay, WaitsForTheFillOfABoardLargerThanThePanelsBaseWait) {
    // 30 x 24 playable cells in two figures: the fill takes a frame a cell.
    auto level = std::make_shared<Level>();
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 24; ++y)
            level->LevelCells.push_back({x, y, ConstructorMode::active, x < 15 ? 1 : 2});
    level->Build("Wide", level->LevelCells, GameMode::Square, 0, level->BackgroundColor,
                 level->WinFillColor,
                 {Engine::Color(0.9f, 0.2f, 0.2f, 1), Engine::Color(0.2f, 0.2f, 0.9f, 1)});
    AutoplayWorld world({level});
    ASSERT_EQ(world.Play(1, 1), 0) << world.err.str();
    EXPECT_EQ(world.prefs.GetInt(LevelsList::LevelResultKey(1), 0), 3);
}

} // namespace
} // namespace Vantor::Quiltor
