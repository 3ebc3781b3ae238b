/*
 * Runs the play scene from opening a level to the win panel. InitializeLevel builds board, pool
 * and view, lays a saved play over them and subscribes the level's handlers. From then on each
 * drop, rotation or undo changes pool and view together, and the board where a placement is
 * involved, and is then saved. The placement that empties the pool ends the level and starts the
 * closing show as a routine. levelInPlay_ gates saving, undo and restart, so it has to change at
 * the right moment in each of these paths. Construct must have run before Start.
 */
#include "play/Game.h"

#include "engine/input/Input.h"
#include "engine/random/RandomKey128.h"
#include "engine/scene/Application.h"
#include "engine/scene/Container.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "frontend/IAudioPlayer.h"
#include "frontend/ISettings.h"
#include "input/IInputHandler.h"
#include "model/FigurePool.h"
#include "model/GameBoard.h"
#include "model/ICell.h"
#include "model/IFigure.h"
#include "play/DurationFormat.h"
#include "play/FinishColors.h"
#include "play/ITimer.h"
#include "play/core/FigureRotation.h"
#include "play/core/ILevelResult.h"
#include "play/core/LevelSetup.h"
#include "play/core/LevelsList.h"
#include "play/core/SavedPlay.h"
#include "view/IConfig.h"
#include "view/IView.h"
#include "view/IWinPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Vantor::Quiltor {

void Game::Inject(Engine::Container& container) {
    Construct({
        container.Resolve<IConfig>(),
        container.Resolve<LevelsList>(),
        container.Resolve<IAudioPlayer>(),
        container.Resolve<ITimer>(),
        container.Resolve<ILevelResult>(),
        container.Resolve<IWinPanel>(),
        container.Resolve<ISettings>(),
    });
}

void Game::Construct(Collaborators collaborators) {
    config_ = std::move(collaborators.config);
    levelsList_ = std::move(collaborators.levelsList);
    audioPlayer_ = std::move(collaborators.audioPlayer);
    timer_ = std::move(collaborators.timer);
    levelResult_ = std::move(collaborators.levelResult);
    winPanel_ = std::move(collaborators.winPanel);
    settings_ = std::move(collaborators.settings);
}

void Game::Start() {
    // The scene's own configuration wins over the injected one.
    auto& scenes = GetSceneManager();
    // The pointer shares an empty owner, so config_ refers to the scene's component without ever
    // deleting it. The component has to outlive each use of config_.
    if (auto* found = scenes.FindComponent<IConfig>())
        config_ = std::shared_ptr<IConfig>(std::shared_ptr<void>(), found);
    inputHandler_ = scenes.FindComponent<IInputHandler>();
    if (inputHandler_ == nullptr)
        throw std::runtime_error("Game: the scene has no InputHandler");

    // The level comes first because it needs only the input handler found above. The subscriptions
    // below are made once per scene, unlike the five that InitializeLevel renews for each level.
    InitializeLevel();
    inputHandler_->RotateFigure().Subscribe(this, &Game::InputHandler_RotateFigure);
    settings_->PanelOpen().Subscribe(this, &Game::OnSettingsPanelOpen);
    settings_->PanelClose().Subscribe(this, &Game::OnSettingsPanelClose);
    GetApplication().FocusLost().Subscribe(this, &Game::Application_FocusLost);
    GetApplication().FocusGained().Subscribe(this, &Game::Application_FocusGained);
    focusSubscribed_ = true;
    // A scene that starts without focus has missed the event, so the pause is applied by hand;
    // otherwise the clock would run unseen.
    if (!GetApplication().Focused())
        Application_FocusLost(nullptr);
}

void Game::OnDestroy() {
    // Leaving for the map, closing the window: the time so far is kept too.
    SavePlay();
    // Start can throw before it reaches the subscriptions, and then there is nothing to take back.
    if (focusSubscribed_) {
        GetApplication().FocusLost().Unsubscribe(this, &Game::Application_FocusLost);
        GetApplication().FocusGained().Unsubscribe(this, &Game::Application_FocusGained);
        focusSubscribed_ = false;
    }
}

void Game::Application_FocusLost(const void*) {
    // A repeated loss of focus is ignored, as is one after the level is solved, when the clock has
    // already stopped.
    if (!levelInPlay_ || pausedOutOfSight_)
        return;
    // Only time in play counts.
    timer_->Stop();
    pausedOutOfSight_ = true;
    SavePlay();
}

void Game::Application_FocusGained(const void*) {
    if (!pausedOutOfSight_)
        return;
    pausedOutOfSight_ = false;
    // The clock goes on from the value it stopped at, so the time away is not counted. A level no
    // longer in play keeps its clock stopped.
    if (levelInPlay_)
        timer_->Resume(timer_->Value());
}

void Game::Update() {
    // While the settings panel is open this is false, so figures, the undo keys and the back key
    // are all left unread.
    if (!isPlaying_)
        return;
    inputHandler_->Handle();
    const Engine::Input& input = GetInput();
    // Not while a figure is carried: the step taken back could be the carried one's.
    if ((input.GetKeyDown("Ctrl+Z") || input.GetKeyDown("Backspace")) && !input.GetMouseButton(0))
        Undo();
    if (input.GetBackKeyDown())
        OpenMapScene();
}

// Builds the current level and replaces the one before it. The order matters: the old handlers go
// while the old pool is still held, the shuffle and the saved turns come before the view is built,
// and saved placements come last because they need the view.
void Game::InitializeLevel() {
    isPlaying_ = true;
    if (levelsList_->Count() == 0)
        throw std::runtime_error("Create level list!");
    // Level ids count from 1, the list from 0.
    level_ = (*levelsList_)[LevelsList::CurrentLevelId - 1];
    OpenedLevel opened = OpenLevel(*level_, PoolStart::AsCut);
    // A level left unsolved must not leave its handlers behind: each drop
    // would then be handled twice.
    UnsubscribeLevelHandlers();
    // Both before the view: it reads them through IGame.
    gameBoard_ = std::move(opened.Board);
    // The old pool may be released here; its Empty handler was removed just above, while
    // figurePool_ still pointed to it.
    figurePool_ = std::move(opened.Pool);
    gameMode_ = opened.Mode;
    // Taken before the shuffle and the saved turns change the figures, so the same level gives the
    // same value at each opening, however far its play has got.
    fingerprint_ = LevelFingerprint(*gameBoard_, figurePool_->FigurePoolElements());
    // Turned before anything is drawn, so no turn of the shuffle rebuilds a node.
    turns_.assign(figurePool_->FigurePoolElements().size(), 0);
    // The shuffle reports each turn through CountTurn, which indexes turns_, so that list must
    // already have one zero per figure.
    ShufflePool(*figurePool_, gameMode_, PoolShuffleSeed,
                [this](int figureIndex) { CountTurn(figureIndex, 1); });
    // Has to follow the shuffle, because it turns each figure only by the difference between the
    // saved count and the shuffle's.
    const std::optional<SavedPlay> saved = TurnAsSaved();

    if (!viewBuilder_)
        throw std::runtime_error("Game: no view builder was set");
    view_ = viewBuilder_(gameMode_, *this);
    view_->Visualize();
    inputHandler_->InitializeSpawner(gameBoard_, view_, figurePool_);
    timer_->Restart();
    levelResult_->Reset(static_cast<std::int32_t>(figurePool_->FigurePoolElements().size()));

    inputHandler_->Drag().Subscribe(this, &Game::OnSpawnerDrag);
    inputHandler_->Drop().Subscribe(this, &Game::OnSpawnerDrop);
    inputHandler_->SelectFigure().Subscribe(this, &Game::InputHandler_SelecteFigure);
    figurePool_->Empty().Subscribe(this, &Game::OnFigurePoolEmpty);
    timer_->Change().Subscribe(this, &Game::OnTimerChanged);

    levelInPlay_ = true;
    // Steps from an earlier level hold figures of a pool that is gone, so they must not reach
    // Undo.
    history_.Clear();
    hintsUsed_ = 0;
    savedTimeSlice_ = 0;
    pausedOutOfSight_ = false;
    // A failed placement can leave some figures on the board already, so the level is built again
    // from scratch. With resumeSavedPlay_ off, TurnAsSaved returns nothing, so this nests one
    // level deep and no further.
    if (saved && !PlaceAsSaved(*saved)) {
        resumeSavedPlay_ = false;
        InitializeLevel();
        resumeSavedPlay_ = true;
    }
}

// Runs every check before the first turn, so a refused play leaves the pool exactly as the shuffle
// left it.
std::optional<SavedPlay> Game::TurnAsSaved() {
    if (!playStore_ || !resumeSavedPlay_)
        return std::nullopt;
    const std::int32_t levelId = LevelsList::CurrentLevelId;
    std::optional<SavedPlay> play = playStore_->Load(levelId);
    if (!play)
        return std::nullopt;
    auto& elements = figurePool_->FigurePoolElements();
    // Reports the reason, deletes the play so that it is not tried again at the next opening, and
    // gives back the empty result for the caller to return.
    const auto dropped = [&](const std::string& fault) {
        playStore_->Warn(levelId, fault);
        playStore_->Clear(levelId);
        return std::nullopt;
    };
    if (play->Fingerprint != fingerprint_)
        return dropped("the level has changed since");
    if (play->Slots.size() != elements.size())
        return dropped("it has " + std::to_string(play->Slots.size()) + " figures, the level " +
                       std::to_string(elements.size()));
    // Placing every figure would empty the pool in the middle of setting the level up.
    if (std::all_of(play->Slots.begin(), play->Slots.end(),
                    [](const SavedPlay::Slot& slot) { return slot.Placed; }))
        return dropped("every figure is placed, the level would be solved");
    // CountTurn keeps its counts below a full turn, so a larger one cannot come from play.
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (play->Slots[i].Turns >= RotationSteps(*elements[i].Figure()))
            return dropped("figure " + std::to_string(i + 1) + " has more turns than a full turn");

    for (std::size_t i = 0; i < elements.size(); ++i) {
        const int index = static_cast<int>(i);
        const int fullTurn = RotationSteps(*elements[i].Figure());
        // Only forward turns are made. With a full turn of 4, a saved count of 1 and 3 turns from
        // the shuffle, (1 - 3 + 4) % 4 gives 2 more turns: 3 to 0 to 1.
        for (int k = (play->Slots[i].Turns - turns_[i] + fullTurn) % fullTurn; k > 0; --k) {
            figurePool_->ReplaceFigure(Quiltor::RotateFigure(*elements[i].Figure(), gameMode_, 1),
                                       index);
            CountTurn(index, 1);
        }
    }
    return play;
}

// Repeats for each saved placement what a drop does to board, pool and view, but records no step,
// so a resumed level starts with nothing to undo.
bool Game::PlaceAsSaved(const SavedPlay& play) {
    const std::int32_t levelId = LevelsList::CurrentLevelId;
    auto& elements = figurePool_->FigurePoolElements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const SavedPlay::Slot& slot = play.Slots[i];
        if (!slot.Placed)
            continue;
        const int index = static_cast<int>(i);
        const FigurePtr figure = elements[i].Figure();
        if (!gameBoard_->CanSpawn(figure, slot.Anchor) ||
            !gameBoard_->TrySpawn(figure, slot.Anchor)) {
            std::ostringstream fault;
            fault << "figure " << i + 1 << " no longer fits at " << slot.Anchor;
            playStore_->Warn(levelId, fault.str());
            playStore_->Clear(levelId);
            // Figures placed earlier in the loop are still on the board at this point; the caller
            // has to rebuild the level.
            return false;
        }
        figurePool_->SetPlacedStatus(index, true);
        view_->SetFigurePositionToGameboard(index, WorldPosition(slot.Anchor));
        elements[i].SetPlacedCorePosition(slot.Anchor);
    }
    const float seconds = static_cast<float>(play.ElapsedMilliseconds) / 1000.0f;
    timer_->Resume(seconds);
    // Marks the current span as already written. Resuming at 12 s gives 2, so the next write by
    // the clock comes at 15 s and not at the first tick.
    savedTimeSlice_ = static_cast<int>(seconds / SaveEverySeconds);
    levelResult_->SetAttempts(play.Attempts);
    levelResult_->UpdateTime(seconds);
    // Shows the resumed time at once instead of waiting for the timer's next change.
    if (auto* text = config_->TimerText())
        text->SetText(FormatDuration(seconds));
    hintsUsed_ = play.HintsUsed;
    return true;
}

void Game::SavePlay() {
    // Once a level is solved nothing is written, so a late call cannot bring back the play that
    // OnFigurePoolEmpty cleared.
    if (!playStore_ || !levelInPlay_ || figurePool_ == nullptr)
        return;
    SavedPlay play;
    play.Fingerprint = fingerprint_;
    const double milliseconds = std::round(static_cast<double>(timer_->Value()) * 1000.0);
    // Clamped while still a double, because converting an out-of-range value to an integer is
    // undefined. 12.3456 s is stored as 12346.
    play.ElapsedMilliseconds = static_cast<std::int32_t>(std::clamp(
        milliseconds, 0.0, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
    play.Attempts = levelResult_->Attempts();
    play.HintsUsed = hintsUsed_;
    const auto& elements = figurePool_->FigurePoolElements();
    // turns_ includes the shuffle's turns, which is what TurnAsSaved subtracts from. A figure in
    // the pool is written with a zero position, not with the last place it had.
    for (std::size_t i = 0; i < elements.size(); ++i)
        play.Slots.push_back(
            {turns_[i], elements[i].Placed(),
             elements[i].Placed() ? elements[i].PlacedCorePosition() : Position{}});
    playStore_->Save(LevelsList::CurrentLevelId, play);
}

void Game::NoteHint() {
    // The write also reads the attempts from the grading, so a hint's attempt must be charged
    // before this call to be part of it.
    ++hintsUsed_;
    SavePlay();
}

void Game::CountTurn(int figureIndex, int direction) {
    const int fullTurn = RotationSteps(*figurePool_->FigurePoolElements()[figureIndex].Figure());
    const int turns = turns_[figureIndex] + (direction >= 0 ? 1 : -1);
    // The remainder of a negative number is negative in C++, hence the second step: with a full
    // turn of 4, going back from 0 gives (-1 + 4) % 4 = 3, and going on from 3 gives 0.
    turns_[figureIndex] = (turns % fullTurn + fullTurn) % fullTurn;
}

Engine::Vector3 Game::WorldPosition(Position corePosition) const {
    return view_->GetWorldPositionByCorePosition(corePosition).first;
}

void Game::RotateFigure(int figureIndex, int direction) {
    const FigurePoolElement& element = figurePool_->FigurePoolElements()[figureIndex];
    // A placed figure keeps its shape, since the board holds its cells as they were when it was
    // laid.
    if (element.Placed())
        return;
    // The slot gets another figure instead of having its own changed. Undo and
    // InputHandler_RotateFigure rely on that to recognise a rotation.
    figurePool_->ReplaceFigure(Quiltor::RotateFigure(*element.Figure(), gameMode_, direction),
                               figureIndex);
    CountTurn(figureIndex, direction);
    view_->VisualizeFigureRenew(figureIndex);
}

void Game::InputHandler_RotateFigure(const void*, RotationArgs& e) {
    // This subscription lasts as long as the scene, so a rotation can still arrive after the level
    // is solved.
    if (!levelInPlay_)
        return;
    const PlayStep before = SlotState(e.FigureIndex());
    RotateFigure(e.FigureIndex(), e.Direction());
    // RotateFigure does nothing for a placed figure and reports nothing, so a changed figure in
    // the slot is the sign that there is a step to record.
    if (figurePool_->FigurePoolElements()[e.FigureIndex()].Figure() != before.Figure) {
        history_.Record(before);
        SavePlay();
    }
}

PlayStep Game::SlotState(int figureIndex) const {
    const FigurePoolElement& element = figurePool_->FigurePoolElements()[figureIndex];
    return PlayStep{figureIndex, element.Figure(), turns_[figureIndex], element.Placed(),
                    element.PlacedCorePosition()};
}

bool Game::AnyFigurePlaced() const {
    // There is no pool until the first level has been built.
    if (figurePool_ == nullptr)
        return false;
    const auto& elements = figurePool_->FigurePoolElements();
    return std::any_of(elements.begin(), elements.end(),
                       [](const FigurePoolElement& e) { return e.Placed(); });
}

// Compares the slot as it is now with the recorded one to tell what the step was: another figure
// means a rotation, a recorded placement means a move or a return to the pool, and anything else
// means a first placement.
void Game::Undo() {
    if (!CanUndo())
        return;
    const PlayStep step = history_.TakeLast();
    const int index = step.FigureIndex;
    const FigurePoolElement& element = figurePool_->FigurePoolElements()[index];
    const FigurePtr figure = element.Figure();
    if (figure != step.Figure) {
        // A rotation: only figures in the pool turn, so it is still there.
        figurePool_->ReplaceFigure(step.Figure, index);
        // The recorded count is restored with its figure; if they drifted apart, the next save
        // would resume with the wrong rotation.
        turns_[index] = step.Turns;
        view_->VisualizeFigureRenew(index);
    } else if (step.Placed) {
        // Every later step is taken back already, so its old cells are free.
        if (!gameBoard_->TrySpawn(figure, step.PlacedCorePosition))
            return;
        figurePool_->SetPlacedStatus(index, true);
        view_->SetFigurePositionToGameboard(index, WorldPosition(step.PlacedCorePosition));
        figurePool_->FigurePoolElements()[index].SetPlacedCorePosition(step.PlacedCorePosition);
    } else {
        // The figure was in the pool before this step, so its cells are freed and it goes back
        // there.
        gameBoard_->DeleteFigure(figure);
        figurePool_->SetPlacedStatus(index, false);
        view_->SetFigurePositionToPool(index);
    }
    view_->ClearPreview();
    SavePlay();
    // Raised last, so listeners find board, pool, view and saved play already agreeing.
    undone_.Raise(this);
}

void Game::Restart() {
    if (!levelInPlay_)
        return;
    // Without this, InitializeLevel would find the saved play and resume it instead of starting
    // over.
    if (playStore_)
        playStore_->Clear(LevelsList::CurrentLevelId);
    InitializeLevel();
}

void Game::OnSpawnerDrag(const void*, SpawnerArgs& e) {
    view_->VisualizeDragging(e.FigureIndex(), e.MousePosition());
    const Position core = view_->GetCorePositionByScreenPosition(e.MousePosition());
    const FigurePtr figure = figurePool_->FigurePoolElements()[e.FigureIndex()].Figure();
    // Cleared on each movement, also when the figure fits nowhere, so no preview stays behind at a
    // spot the pointer has left. The board itself is only asked, not changed.
    view_->ClearPreview();
    if (gameBoard_->CanSpawn(figure, core))
        view_->VisualizePreview(core, figure);
}

void Game::OnSpawnerDrop(const void*, SpawnerArgs& e) {
    // Counted before anything else, because the drop that solves the level has its result read
    // inside SetPlacedStatus and must be part of it.
    levelResult_->IncreaseAttempt();
    const Position core = view_->GetCorePositionByScreenPosition(e.MousePosition());
    const int index = e.FigureIndex();
    const PlayStep before = SlotState(index);
    const FigurePtr figure = figurePool_->FigurePoolElements()[index].Figure();
    // A tap on a placed figure sends it back, whatever lies under the anchor.
    if (!e.ToPool() && gameBoard_->CanSpawn(figure, core)) {
        if (gameBoard_->TrySpawn(figure, core)) {
            // The last placement solves the level from inside this call.
            figurePool_->SetPlacedStatus(index, true);
            view_->SetFigurePositionToGameboard(index, WorldPosition(core));
            audioPlayer_->PlayFigureWasPlaced();
            figurePool_->FigurePoolElements()[index].SetPlacedCorePosition(core);
        }
    } else {
        // Reached by a tap, a drop off the board and a drop on taken cells alike: in each case the
        // figure ends up in the pool, even if it was on the board before.
        gameBoard_->DeleteFigure(figure);
        figurePool_->SetPlacedStatus(index, false);
        view_->SetFigurePositionToPool(index);
        audioPlayer_->PlayFigureDropImpossible();
    }
    view_->ClearPreview();
    // A drop that changed nothing (a pool figure let go off the board) is no step.
    const PlayStep after = SlotState(index);
    // The drop that solves the level has already cleared the history and must not add to it again.
    // Positions are compared only for a placed figure, so moving one from (0, 0) to (1, 0) is a
    // step and putting it back on the same spot is not.
    if (levelInPlay_ && (after.Placed != before.Placed ||
                         (after.Placed && after.PlacedCorePosition != before.PlacedCorePosition)))
        history_.Record(before);
    // Every drop costs an attempt, so every drop is written, a miss too.
    SavePlay();
}

void Game::InputHandler_SelecteFigure(const void*, FigureSelectArgs& e) {
    view_->UpdateFigurePoolFigureSelection(e.FigureIndex());
}

void Game::OnTimerChanged(const void*, TimerArgs& e) {
    if (auto* text = config_->TimerText())
        text->SetText(FormatDuration(e.Value()));
    levelResult_->UpdateTime(e.Value());
    // A kill loses at most these seconds of the clock.
    if (const int slice = static_cast<int>(e.Value() / SaveEverySeconds);
        slice != savedTimeSlice_) {
        // The slice counts whole spans of SaveEverySeconds: 14.9 s gives 2 and 15 s gives 3, so
        // there is one write as the clock crosses 15 s, not one per tick.
        savedTimeSlice_ = slice;
        SavePlay();
    }
}

void Game::OnFigurePoolEmpty(const void*) {
    // Comes first because the drop that led here is still running and calls SavePlay at its end,
    // which would otherwise write the solved level back to the store.
    levelInPlay_ = false;
    history_.Clear();
    timer_->Stop();
    // The result is handed over before the show begins, so leaving the scene during the show does
    // not skip it.
    levelsList_->SetResult(LevelsList::CurrentLevelId, levelResult_->GetResult());
    if (playStore_)
        playStore_->Clear(LevelsList::CurrentLevelId);
    UnsubscribeLevelHandlers();
    StartRoutine(LevelFinished());
}

// Also runs before the first level, when nothing is subscribed and there is no pool yet, and a
// second time when the level after a solved one is set up.
void Game::UnsubscribeLevelHandlers() {
    inputHandler_->Drag().Unsubscribe(this, &Game::OnSpawnerDrag);
    inputHandler_->Drop().Unsubscribe(this, &Game::OnSpawnerDrop);
    inputHandler_->SelectFigure().Unsubscribe(this, &Game::InputHandler_SelecteFigure);
    if (figurePool_ != nullptr)
        figurePool_->Empty().Unsubscribe(this, &Game::OnFigurePoolEmpty);
    timer_->Change().Unsubscribe(this, &Game::OnTimerChanged);
}

Engine::Routine Game::LevelFinished() {
    // The level this show is for, even if the next one is set up meanwhile.
    const auto board = gameBoard_;
    const auto pool = figurePool_;
    const auto view = view_;
    const auto level = level_;
    Engine::Node* buttonSettings = config_->ButtonSettings();
    if (buttonSettings != nullptr)
        buttonSettings->SetActive(false);
    // Lets the drop that solved the level finish first: OnSpawnerDrop has yet to move the last
    // figure onto the board in the view.
    co_await Engine::WaitForEndOfFrame{};

    std::vector<Position> cells;
    for (int x = 0; x < board->SizeX(); ++x)
        for (int y = 0; y < board->SizeY(); ++y)
            if (const CellPtr cell = board->Item(x, y); cell->IsActive() && !cell->IsWall())
                cells.emplace_back(x, y);
    // 40 cells give 0.05 s each. With no cells the division yields infinity, but the loop that
    // waits on it does not run.
    const float interval = FillSeconds / static_cast<float>(cells.size());

    // A fresh key per cell: a new order on every play, no seed involved.
    std::vector<std::pair<Engine::RandomKey128, Position>> order;
    order.reserve(cells.size());
    for (const Position p : cells)
        order.emplace_back(Engine::RandomKey128::New(), p);
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    const auto& elements = pool->FigurePoolElements();
    const Engine::Color rim = PictureCellRim(*level);
    for (const auto& [key, p] : order) {
        // Each cell gets the level's fill colour first; in a generated level the colour of the
        // figure lying on it then replaces it.
        view->ChangeColorWhenFinished(p, level->WinFillColor);
        if (rim.a > 0.0f)
            view->RimFinishedCell(p, rim);
        if (level->isGenerated) {
            if (const FigurePtr placed = board->Item(p.X, p.Y)->PlacedFigure()) {
                for (std::size_t i = 0; i < elements.size(); ++i) {
                    if (elements[i].Figure() != placed)
                        continue;
                    // Figure numbers start at 1, as in FinishColors, so the rim was chosen against
                    // the same colours that are shown here.
                    view->ChangeColorWhenFinished(
                        p, GeneratedFinishColor(static_cast<int>(i + 1), level->FigureCount));
                }
            }
        }
        co_await Engine::WaitForSeconds{interval};
    }

    audioPlayer_->PlayFilling();
    // Taken after the last cell has changed, so the picture shows the finished colours and rims.
    auto [screenTexture, size] = view->GetFigureScreenshot(*config_, *winPanel_);
    // The last level of the list has no way on. A single level always has one, since there the
    // button plays it again.
    const bool showButtonNext = singleLevel_ || LevelsList::CurrentLevelId < levelsList_->Count();
    winPanel_->Show(timer_->Value(), levelResult_->GetResult(), std::move(screenTexture), size,
                    showButtonNext);
    if (buttonSettings != nullptr)
        buttonSettings->SetActive(true);
}

void Game::PlayNextLevel() {
    if (!singleLevel_ && !levelsList_->IsLevelOpened(LevelsList::CurrentLevelId + 1))
        return;
    winPanel_->Hide();
    // InitializeLevel reads this shared id, so it has to move on before the call.
    if (!singleLevel_)
        ++LevelsList::CurrentLevelId;
    InitializeLevel();
}

void Game::OpenMapScene() {
    if (singleLevel_)
        GetSceneManager().Quit();
    else
        GetSceneManager().LoadScene("Map");
}

// The panel's events are taken as a toggle: a repeated open would otherwise save
// the paused state as the one to return to and leave input off after closing.
void Game::OnSettingsPanelOpen(const void*) {
    if (settingsPanelOpen_)
        return;
    settingsPanelOpen_ = true;
    isPlayingPrevious_ = isPlaying_;
    isPlaying_ = false;
}

void Game::OnSettingsPanelClose(const void*) {
    // A close without an open is ignored, since isPlayingPrevious_ would then hold an outdated
    // state.
    if (!settingsPanelOpen_)
        return;
    settingsPanelOpen_ = false;
    isPlaying_ = isPlayingPrevious_;
}

} // namespace Vantor::Quiltor
