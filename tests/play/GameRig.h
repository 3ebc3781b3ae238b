#pragma once

#include "engine/host/HeadlessHost.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/Application.h"
#include "engine/scene/Container.h"
#include "engine/scene/Installer.h"
#include "engine/ui/Text.h"
#include "input/InputHandler.h"
#include "levels/Level.h"
#include "model/ICell.h"
#include "model/IFigure.h"
#include "model/IFigureElement.h"
#include "model/IFigurePool.h"
#include "model/IGameBoard.h"
#include "play/Game.h"
#include "play/Timer.h"
#include "play/core/LevelResult.h"
#include "play/core/LevelsList.h"
#include "support/FakeConfig.h"
#include "support/FakeSettings.h"
#include "support/RecordingAudioPlayer.h"
#include "support/RecordingView.h"
#include "support/RecordingWinPanel.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Vantor::Quiltor::Testing {

// An authored square level drawn as rows, top row first: a digit k is a cell of
// figure k, '#' a wall, '.' not part of the board.
inline std::shared_ptr<const Level> MakeLevel(const std::string& name,
                                              const std::vector<std::string>& rowsTopFirst,
                                              GameMode mode = GameMode::Square) {
    std::vector<LevelCell> cells;
    const int sizeY = int(rowsTopFirst.size());
    for (int y = 0; y < sizeY; ++y)
        for (int x = 0; x < int(rowsTopFirst[sizeY - 1 - y].size()); ++x) {
            const char c = rowsTopFirst[sizeY - 1 - y][x];
            LevelCell cell{x, y, ConstructorMode::normal, 0};
            if (c == '#')
                cell.Mode = ConstructorMode::wall;
            else if (c >= '1' && c <= '8') {
                cell.Mode = ConstructorMode::active;
                cell.FigureIndex = c - '0';
            }
            cells.push_back(cell);
        }
    auto level = std::make_shared<Level>();
    level->Build(name, std::move(cells), mode, 1, Level::DefaultBackgroundColor,
                 Engine::Color(1.0f, 0.8f, 0.2f, 1.0f), {Engine::Color::Grey()});
    return level;
}

// The positions of a figure's elements, as a set.
inline std::set<std::pair<int, int>> Shape(const IFigure& figure) {
    std::set<std::pair<int, int>> shape;
    for (const auto& e : figure.FigureElements())
        shape.insert({e->LocalPosition().X, e->LocalPosition().Y});
    return shape;
}

// `shape` turned counter-clockwise by quarter turns, moved so its smallest X and Y are 0.
inline std::set<std::pair<int, int>> Turned(std::set<std::pair<int, int>> shape, int quarterTurns) {
    for (int t = 0; t < ((quarterTurns % 4) + 4) % 4; ++t) {
        std::set<std::pair<int, int>> next;
        for (auto [x, y] : shape)
            next.insert({-y, x});
        shape = std::move(next);
    }
    int minX = 1 << 30, minY = 1 << 30;
    for (auto [x, y] : shape) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
    }
    std::set<std::pair<int, int>> normal;
    for (auto [x, y] : shape)
        normal.insert({x - minX, y - minY});
    return normal;
}

// The play scene with stand-ins for the view, the sounds, the win panel, the
// settings panel and the configuration, and the real controller, input
// handler, timer, grading and level list over an in-memory store. On the
// 1000 x 1000 screen the camera puts world (0, 0) at screen (50, 250), at 100 px
// a unit for small boards and less for boards wider than five cells, so that
// the board stays below the pool slots, which share the strip at y 800..900.
class GameRig {
public:
    explicit GameRig(std::vector<std::shared_ptr<const Level>> levels, int currentLevelId = 1,
                     float frameTime = 1.0f / 64)
        : host(app, 1000, 1000, frameTime) {
        levelsList = std::make_shared<LevelsList>(std::move(levels), preferences);
        LevelsList::CurrentLevelId = currentLevelId;
        const auto first = (*levelsList)[currentLevelId - 1];
        pixelsPerUnit = std::min(100.0f, 500.0f / float(std::max(first->SizeX, first->SizeY)));
        auto& scenes = app.GetSceneManager();
        scenes.RegisterScene("Map", [](Engine::Scene&) {});
        scenes.RegisterScene("Game", [this](Engine::Scene& scene) { Build(scene); },
                             {std::make_shared<Installer>(*this)});
        scenes.LoadScene("Game");
        host.Step();
    }

    ~GameRig() { LevelsList::CurrentLevelId = 1; }

    // Targets name where a figure's lowest column and row go (its local (0, 0)),
    // whichever element is its anchor after the shuffle's turns.
    //
    // Press on a pool slot, slide past the 50 px threshold inside it, carry the
    // figure to `target`, release.
    void DragFromSlot(int figureIndex, Position target) {
        const Engine::Vector2 start = view->SlotCenter(figureIndex);
        Press(start);
        Move(start + Engine::Vector2{60, 0});
        Move(PointerFor(figureIndex, target));
        Release();
    }
    // Press on a cell of a placed figure (lifts it at once), carry, release.
    void DragFromBoard(Position from, int figureIndex, Position target) {
        Press(view->ScreenOf(from));
        Move(PointerFor(figureIndex, target));
        Release();
    }
    // Carry a figure from its slot and let it go over the pool strip.
    void DragBackToPool(int figureIndex) {
        const Engine::Vector2 start = view->SlotCenter(figureIndex);
        Press(start);
        Move(start + Engine::Vector2{60, 0});
        Move(start + Engine::Vector2{60, 10});
        Release();
    }

    // The pointer point whose drag anchor falls on the cell of the figure's
    // anchor element: the anchor floats a tenth of the screen above the pointer,
    // less the figure's centre in pixels.
    Engine::Vector2 PointerFor(int figureIndex, Position target) const {
        const FigurePtr& figure = Pool().FigurePoolElements()[figureIndex].Figure();
        const Position a = figure->FigureElements()[0]->LocalPosition();
        return view->ScreenOf({target.X + a.X, target.Y + a.Y}) - Engine::Vector2{0, 100} +
               figure->LocalCenter() * pixelsPerUnit;
    }

    void Press(Engine::Vector2 p) {
        app.GetInput().SetMousePosition(p);
        app.GetInput().PressMouseButton(0);
        host.Step();
    }
    void Move(Engine::Vector2 p) {
        app.GetInput().SetMousePosition(p);
        host.Step();
    }
    void Release() {
        app.GetInput().ReleaseMouseButton(0);
        host.Step();
    }
    void Tap(Engine::Vector2 p) {
        Press(p);
        Release();
    }
    void Back() {
        app.GetInput().PressBack();
        host.Step();
    }

    IFigurePool& Pool() const { return *game->FigurePool(); }
    IGameBoard& Board() const { return *game->GameBoard(); }
    std::string ActiveScene() { return app.GetSceneManager().ActiveScene()->Name(); }
    int Stored(const std::string& key) const { return preferences.GetInt(key, 0); }
    // Log entries from `from` on.
    std::vector<std::string> LogSince(std::size_t from) const {
        return {log.begin() + std::min(from, log.size()), log.end()};
    }

    std::vector<std::string> log;
    Engine::MemoryPreferences preferences;
    std::shared_ptr<LevelsList> levelsList;
    std::shared_ptr<RecordingAudioPlayer> audio = std::make_shared<RecordingAudioPlayer>(log);
    std::shared_ptr<RecordingWinPanel> winPanel = std::make_shared<RecordingWinPanel>(log);
    std::shared_ptr<FakeSettings> settings = std::make_shared<FakeSettings>();
    std::shared_ptr<FakeConfig> config;
    Engine::Application app;
    Engine::HeadlessHost host;

    Game* game = nullptr;
    InputHandler* inputHandler = nullptr;
    Timer* timer = nullptr;
    Engine::Node* buttonSettings = nullptr;
    Engine::Text* timerText = nullptr;
    Engine::Camera* camera = nullptr;
    float pixelsPerUnit = 100.0f;
    // The view of the current level, and the grid kind it was asked for.
    RecordingView* view = nullptr;
    std::vector<GameMode> viewModes;

private:
    struct Installer final : Engine::IInstaller {
        explicit Installer(GameRig& rig) : rig(rig) {}
        void InstallBindings(Engine::Container& c) override {
            c.BindInstance<IConfig>(rig.config);
            c.BindInstance<LevelsList>(rig.levelsList);
            c.BindInstance<IAudioPlayer>(rig.audio);
            c.BindFromHierarchy<ITimer, Timer>();
            c.BindNew<ILevelResult, LevelResult>();
            c.BindInstance<IWinPanel>(rig.winPanel);
            c.BindInstance<ISettings>(rig.settings);
            c.BindFromHierarchy<Engine::Camera>();
        }
        GameRig& rig;
    };

    void Build(Engine::Scene& scene) {
        Engine::Node& cameraNode = scene.CreateRoot("Main Camera");
        cameraNode.SetPosition({450.0f / pixelsPerUnit, 250.0f / pixelsPerUnit, -10.0f});
        camera = &cameraNode.AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(500.0f / pixelsPerUnit);
        inputHandler = &scene.CreateRoot("Input").AddComponent<InputHandler>();
        timer = &scene.CreateRoot("Timer").AddComponent<Timer>();
        buttonSettings = &scene.CreateRoot("ButtonSettings");
        timerText = &scene.CreateRoot("TimerText").AddComponent<Engine::Text>();
        config = std::make_shared<FakeConfig>(buttonSettings, timerText);
        game = &scene.CreateRoot("Game").AddComponent<Game>([this](GameMode mode, IGame& owner) {
            viewModes.push_back(mode);
            const int n = int(owner.FigurePool()->FigurePoolElements().size());
            std::vector<RecordingView::Rect> slots;
            for (int i = 0; i < n; ++i)
                slots.push_back({1000.0f * i / n, 800, 1000.0f * (i + 1) / n, 900});
            auto made = std::make_shared<RecordingView>(*camera, std::move(slots), log, mode);
            view = made.get();
            return made;
        });
    }
};

} // namespace Vantor::Quiltor::Testing
