// Seeded random input over every scene through the headless host: the map, a
// level in play, its settings panel, the win panel and the constructor. A short
// run is part of the suites; `make soak` runs it for longer under the sanitizers
// (QUILTOR_MONKEY_EVENTS, QUILTOR_MONKEY_SEED).

#include "engine/host/HeadlessHost.h"
#include "engine/host/InputScript.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "play/core/LevelsList.h"
#include "scenes/Autoplay.h"
#include "scenes/MapScene.h"
#include "scenes/Program.h"
#include "scenes/ProgramOptions.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace Vantor::Quiltor {
namespace {

namespace fs = std::filesystem;

const fs::path Assets = fs::path(QUILTOR_SOURCE_DIR) / "assets";
constexpr int Width = 540;
constexpr int Height = 960;

long EnvNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

// One run of the game on one store, as a player would start it.
struct Game {
    std::unique_ptr<ProgramSession> session;
    std::unique_ptr<Engine::HeadlessHost> host;

    explicit Game(const ProgramOptions& options)
        : session(std::make_unique<ProgramSession>(options, Assets)),
          host(std::make_unique<Engine::HeadlessHost>(session->App(), Width, Height)) {
        host->Step();
    }
    std::string Scene() {
        const Engine::Scene* scene = session->App().GetSceneManager().ActiveScene();
        return scene ? scene->Name() : std::string();
    }
};

class Monkey {
public:
    Monkey(unsigned seed, const fs::path& folder) : random_(seed), folder_(folder) {}

    // Random input for a few frames: a tap, a drag, a long press, the back key,
    // a key or idle frames; mostly on screen, now and then far off it. Each frame
    // of input counts as one event.
    void Event(Game& game) {
        std::ostringstream script;
        const auto point = [&] {
            std::ostringstream p;
            if (Roll(50) == 0)
                p << Pick({-1e6f, -3.0f, 1e6f}) << ' ' << Pick({-1e6f, 5.0f, 1e6f});
            else
                p << Uniform(0, Width) << ' ' << Uniform(0, Height);
            return p.str();
        };
        switch (Roll(20)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
            script << "down " << point() << "\nup\n";
            break;
        case 7:
        case 8:
        case 9:
        case 10:
            script << "down " << point() << "\nmove " << point() << ' ' << 1 + Roll(12) << "\nup\n";
            break;
        case 11:
            script << "down " << point() << "\nframes " << 20 + Roll(10) << "\nup\n";
            break;
        case 12:
            script << "back\n";
            break;
        case 13:
        case 14:
        case 15:
            script << "key " << Pick(Keys()) << '\n';
            break;
        default:
            script << "frames " << 1 + Roll(6) << '\n';
            break;
        }
        events_ += game.host->Run(Engine::InputScript::Parse(script.str(), "monkey"));
    }

    // Random input for about `count` more events, a new game whenever one quits.
    void Play(std::unique_ptr<Game>& game, const ProgramOptions& options, long count) {
        for (const long end = events_ + count; events_ < end;) {
            if (game->host->Loop().QuitRequested())
                game = std::make_unique<Game>(options);
            Event(*game);
        }
    }

    // Solves the next level from the map so that its win panel shows.
    void OpenAWinPanel(std::unique_ptr<Game>& game, const ProgramOptions& options) {
        game = std::make_unique<Game>(options);
        LevelsList& levels = game->session->Levels();
        const int next = std::min(levels.Count(), levels.GetMaxOpenedLevel() + 1);
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(Autoplay(game->session->App(), *game->host, levels, next, next, {}, out, err), 0)
            << err.str();
    }

    long Events() const { return events_; }

private:
    static const std::vector<std::string>& Keys() {
        static const std::vector<std::string> keys{
            "A", "E", "G",      "N",      "W",         "R",     "S",     "L",  "C",
            "B", "F", "0",      "3",      "8",         "Left",  "Right", "Up", "Down",
            "[", "]", "Return", "Escape", "Backspace", "Space", "Z"};
        return keys;
    }
    int Roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    int Uniform(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }
    template <typename T> T Pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Roll(static_cast<int>(items.size())))];
    }
    float Pick(std::initializer_list<float> items) {
        return *(items.begin() + Roll(static_cast<int>(items.size())));
    }

    std::mt19937 random_;
    fs::path folder_;
    long events_ = 0;
};

// What a level's stored grade was, to see that none goes down.
std::vector<int> Grades(LevelsList& levels) {
    std::vector<int> grades;
    for (int id = 1; id <= levels.Count(); ++id)
        grades.push_back(static_cast<int>(levels.GetResult(id)));
    return grades;
}

TEST(Monkey, RandomInputOverEverySceneBreaksNothing) {
    const long total = EnvNumber("QUILTOR_MONKEY_EVENTS", 20000);
    const auto seed = static_cast<unsigned>(EnvNumber("QUILTOR_MONKEY_SEED", 14));
    TempFolder folder("quiltor-monkey");
    ProgramOptions play;
    play.prefs = folder / "preferences.sqlite";
    ProgramOptions constructor;
    constructor.constructor = true;
    constructor.constructorFile = folder / "monkey-level.json";

    Monkey monkey(seed, folder.Path());
    std::vector<int> before;
    // Rounds of about 2,000 events: map and play (settings included), a win
    // panel, the constructor.
    while (monkey.Events() < total) {
        const long round = std::min(2000L, total - monkey.Events());
        auto game = std::make_unique<Game>(play);
        monkey.Play(game, play, round * 6 / 10);
        monkey.OpenAWinPanel(game, play);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(game->Scene(), "Game");
        monkey.Play(game, play, round * 2 / 10);
        const std::vector<int> after = Grades(game->session->Levels());
        for (std::size_t i = 0; i < before.size(); ++i)
            ASSERT_GE(after[i], before[i]) << "level " << i + 1 << " lost its grade";
        before = after;
        game.reset();
        auto author = std::make_unique<Game>(constructor);
        monkey.Play(author, constructor, round - round * 6 / 10 - round * 2 / 10);
    }
    std::cout << "monkey: " << monkey.Events() << " events, seed " << seed << '\n';
    EXPECT_GE(monkey.Events(), total);
}

} // namespace
} // namespace Vantor::Quiltor
