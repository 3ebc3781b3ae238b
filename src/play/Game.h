#pragma once

#include "engine/event/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "levels/GameMode.h"
#include "model/Position.h"
#include "play/core/PlayHistory.h"
#include "play/core/SavedPlay.h"
#include "view/IGame.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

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
class PlayStore;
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

    // Where the level in play is kept, so that opening it again takes it up where
    // it was left; without one every opening starts afresh.
    void SetPlayStore(std::shared_ptr<PlayStore> store) { playStore_ = std::move(store); }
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
    // Takes back the newest drop or rotation press, one per call, back to the
    // level's start. The attempt it cost stays counted. Nothing once solved.
    void Undo();
    // The level from its start: every figure in the pool with the opening
    // shuffle, timer and attempts from zero. Nothing once solved.
    void Restart();

    bool CanUndo() const { return levelInPlay_ && !history_.Empty(); }
    // True from a level's start until it is solved.
    bool LevelInPlay() const { return levelInPlay_; }
    bool AnyFigurePlaced() const;
    // Raised after an undo has changed the board or the pool.
    Engine::Event<>& Undone() { return undone_; }

    // One level tried out on its own (a level file): it is never followed by
    // another and never leads to the map.
    void SetSingleLevel(bool single) { singleLevel_ = single; }
    bool SingleLevel() const { return singleLevel_; }

    bool IsPlaying() const { return isPlaying_; }
    // The grading of the level in play; a hint is charged to it as an attempt.
    ILevelResult* Grading() const { return levelResult_.get(); }
    // A hint was given (its attempt is charged to the grading): one more in
    // the saved play.
    void NoteHint();
    int HintsUsed() const { return hintsUsed_; }

    // The duration the board fill takes in all, whatever the number of cells.
    static constexpr float FillSeconds = 2.0f;
    // The clock of the level in play is written at least this often.
    static constexpr float SaveEverySeconds = 5.0f;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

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
    void Application_FocusLost(const void* sender);
    void Application_FocusGained(const void* sender);

    // Writes the level in play to the play store.
    void SavePlay();
    // The level's saved play when it fits the freshly opened level, its figures
    // turned as saved before anything is drawn; one that does not fit is dropped.
    std::optional<SavedPlay> TurnAsSaved();
    // Lays the saved play's placements, clock and counts over the drawn level.
    // False when a figure no longer fits: the play is dropped, and the level must
    // be opened afresh.
    bool PlaceAsSaved(const SavedPlay& play);

    Engine::Vector3 WorldPosition(Position corePosition) const;
    // Keeps turns_ up with a press of the rotation control on the figure.
    void CountTurn(int figureIndex, int direction);
    // The figure's pool slot now, as a step to return to.
    PlayStep SlotState(int figureIndex) const;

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
    bool levelInPlay_ = false;
    PlayHistory history_;
    // Rotation presses per figure since the level was built, the shuffle's
    // included, modulo a full turn.
    std::vector<int> turns_;
    Engine::Event<> undone_;
    std::shared_ptr<PlayStore> playStore_;
    bool resumeSavedPlay_ = true;
    // The level as built, before the shuffle, for the saved play.
    std::uint32_t fingerprint_ = 0;
    int hintsUsed_ = 0;
    // The timer was stopped because the game went out of sight.
    bool pausedOutOfSight_ = false;
    int savedTimeSlice_ = 0;
    bool focusSubscribed_ = false;
};

} // namespace Vantor::Quiltor
