#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "levels/GameMode.h"
#include "model/Position.h"
#include "view/IGame.h"

#include <functional>
#include <memory>

namespace Vantor::Quiltor {

class FigureSelectArgs;
class IAudioPlayer;
class IInputHandler;
class ILevelResult;
class ISettings;
class ITimer;
class IView;
class IWinPanel;
class LevelsList;
class RotationArgs;
class SpawnerArgs;
class TimerArgs;

// Makes the view of a grid kind, reading the level through `game`. The
// presentation layer supplies it; the level code does not know views.
using GameViewBuilder = std::function<std::shared_ptr<IView>(GameMode mode, IGame& game)>;

// The controller of the play scene: builds each level, turns input into moves,
// and runs the show when the pool is empty.
class Game : public Engine::Component, public IGame {
public:
    // What the composition hands over before the scene starts.
    struct Collaborators {
        std::shared_ptr<IConfig> config;
        std::shared_ptr<LevelsList> levelsList;
        std::shared_ptr<IAudioPlayer> audioPlayer;
        std::shared_ptr<ITimer> timer;
        std::shared_ptr<ILevelResult> levelResult;
        std::shared_ptr<IWinPanel> winPanel;
        std::shared_ptr<ISettings> settings;
    };

    Game() = default;
    explicit Game(GameViewBuilder viewBuilder) : viewBuilder_(std::move(viewBuilder)) {}

    // The container route and the direct one end the same way.
    void Inject(Engine::Container& container) override;
    void Construct(Collaborators collaborators);

    IGameBoard* GameBoard() const override { return gameBoard_.get(); }
    IFigurePool* FigurePool() const override { return figurePool_.get(); }
    IConfig* Config() const override { return config_.get(); }
    const Vantor::Quiltor::Level* Level() const override { return level_.get(); }

    // Entry points of the scene's controls. In a single-level play the way on
    // is the same level again and the way back quits.
    void PlayNextLevel();
    void OpenMapScene();

    // One level tried out on its own (a level file): it is never followed by
    // another and never leads to the map.
    void SetSingleLevel(bool single) { singleLevel_ = single; }
    bool SingleLevel() const { return singleLevel_; }

    bool IsPlaying() const { return isPlaying_; }
    // The grading of the level in play; a hint is charged to it as an attempt.
    ILevelResult* Grading() const { return levelResult_.get(); }

    // The duration the board fill takes in all, whatever the number of cells.
    static constexpr float FillSeconds = 2.0f;

protected:
    void Start() override;
    void Update() override;

private:
    void InitializeLevel();
    void RotateFigure(int figureIndex, int direction);
    Engine::Routine LevelFinished();

    void InputHandler_RotateFigure(const void* sender, RotationArgs& e);
    void OnSpawnerDrag(const void* sender, SpawnerArgs& e);
    void OnSpawnerDrop(const void* sender, SpawnerArgs& e);
    void InputHandler_SelecteFigure(const void* sender, FigureSelectArgs& e);
    void OnFigurePoolEmpty(const void* sender);
    void OnTimerChanged(const void* sender, TimerArgs& e);
    void OnSettingsPanelOpen(const void* sender);
    void OnSettingsPanelClose(const void* sender);
    // The five handlers of one level: drag, drop, selection, pool and timer.
    void UnsubscribeLevelHandlers();

    Engine::Vector3 WorldPosition(Position corePosition) const;

    GameViewBuilder viewBuilder_;

    std::shared_ptr<IConfig> config_;
    std::shared_ptr<IGameBoard> gameBoard_;
    std::shared_ptr<IFigurePool> figurePool_;
    // The level's grid kind, as its rotation rule reads it.
    GameMode gameMode_ = GameMode::Square;
    std::shared_ptr<IView> view_;
    IInputHandler* inputHandler_ = nullptr;
    std::shared_ptr<LevelsList> levelsList_;
    std::shared_ptr<IAudioPlayer> audioPlayer_;
    std::shared_ptr<ITimer> timer_;
    std::shared_ptr<ILevelResult> levelResult_;
    std::shared_ptr<IWinPanel> winPanel_;
    std::shared_ptr<ISettings> settings_;
    std::shared_ptr<const Vantor::Quiltor::Level> level_;
    bool isPlaying_ = false;
    bool isPlayingPrevious_ = false;
    bool settingsPanelOpen_ = false;
    bool singleLevel_ = false;
};

} // namespace Vantor::Quiltor
