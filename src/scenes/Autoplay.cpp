/*
 * Plays a range of levels through the real interface, without a person at the controls. The first
 * level is opened from the map and each later one from the win panel's next button. For each level
 * the solver works out the placements, which are then carried out as pointer input run through the
 * headless host, and the outcome is checked against the game's own state after every drop. One
 * line per finished level goes to `out`; the first failure goes to `err` and ends the run with 1.
 */
#include "scenes/Autoplay.h"

#include "engine/host/HeadlessHost.h"
#include "engine/host/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "frontend/Map.h"
#include "frontend/MapLevel.h"
#include "input/InputHandler.h"
#include "levels/GameMode.h"
#include "levels/Level.h"
#include "model/IFigure.h"
#include "model/IFigurePool.h"
#include "model/IGameBoard.h"
#include "play/Game.h"
#include "play/Timer.h"
#include "play/WinPanel.h"
#include "play/core/LevelsList.h"
#include "scenes/GameScene.h"
#include "scenes/MapScene.h"
#include "solver/BoardSolver.h"
#include "view/AbstractGameView.h"

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>

namespace Vantor::Quiltor {

namespace {

// The longest a board fill and the win panel may take to appear: the fill
// lasts Game::FillSeconds but takes at least a frame per cell, and the panel
// needs a few frames on top.
int WinPanelFrames(const IGameBoard& board, float frameTime) {
    // The parts are added rather than the larger one taken, which makes this a generous upper
    // limit; the waiting loop stops as soon as the panel shows. A frame time of zero would divide
    // by zero, so the fill then adds nothing.
    const int cells = board.SizeX() * board.SizeY();
    const int fill = frameTime > 0.0f ? static_cast<int>(Game::FillSeconds / frameTime) + 1 : 0;
    return 600 + cells + fill;
}

// The most frames the win panel's stars take to pop in, and one to draw them.
int StarPopFrames(float frameTime) {
    // The last of three stars starts after the delay and two intervals, then needs its own pop
    // time. The cast rounds down, so of the 2 frames added below one covers the lost fraction and
    // the other the drawing.
    const float seconds = WinPanel::StarDelaySeconds + 2.0f * WinPanel::StarIntervalSeconds +
                          WinPanel::StarPopSeconds;
    return frameTime > 0.0f ? static_cast<int>(seconds / frameTime) + 2 : 600;
}

// Writes pointer actions as input script text and has the host run them. It owns neither the
// application nor the host, so both must outlive it.
class Player {
public:
    Player(Engine::Application& app, Engine::HeadlessHost& host) : app_(app), host_(host) {}

    static std::string Point(Engine::Vector2 p) {
        std::ostringstream out;
        out << p.x << ' ' << p.y;
        return out.str();
    }
    void Run(const std::string& script) { host_.Run(Engine::InputScript::Parse(script)); }
    void Tap(Engine::Vector2 p) { Run("down " + Point(p) + "\nup\nframes 1\n"); }
    void Tap(const Engine::Button& button) {
        // The rectangle is read at the moment of the tap, so a button that has moved since the
        // last one is still hit.
        Tap(button.GetNode().GetComponent<Engine::RectTransform>()->ScreenRect().Center());
    }
    // Press on the slot, move past the pick-up threshold inside it, carry
    // the figure to `to` and let go there.
    void Carry(Engine::Vector2 from, Engine::Vector2 to) {
        Run("down " + Point(from) + "\nmove " + Point(from + Engine::Vector2{0.0f, 70.0f}) +
            " 1\nmove " + Point(to) + " 10\nframes 2\nup\nframes 1\n");
    }

    Engine::SceneManager& Scenes() { return app_.GetSceneManager(); }
    std::string ActiveScene() {
        return Scenes().ActiveScene() ? Scenes().ActiveScene()->Name() : std::string();
    }

private:
    Engine::Application& app_;
    Engine::HeadlessHost& host_;
};

// Where the pointer must let go so that the carried figure's anchor lands on
// `cell`: the figure floats a tenth of the screen above the pointer, centred.
Engine::Vector2 ReleasePoint(const GameSceneParts& parts, const Engine::HeadlessHost& host,
                             const FigurePtr& figure, Position cell) {
    // The offset from the figure's origin to its centre is needed in screen units. Projecting both
    // points and subtracting cancels the camera's position and leaves only the scaled distance. On
    // a screen 1000 high, the pointer ends 100 below the cell's point, shifted by that offset,
    // because the figure hangs by its centre and not by its anchor.
    const Engine::Camera& camera = *parts.camera;
    const Engine::Vector2 anchor =
        camera.WorldToScreenPoint(parts.View()->GetWorldPositionByCorePosition(cell).first).XY();
    const Engine::Vector2 c = figure->LocalCenter();
    const Engine::Vector2 d = camera.WorldToScreenPoint({c.x, c.y, 0.0f}).XY() -
                              camera.WorldToScreenPoint({0.0f, 0.0f, 0.0f}).XY();
    return anchor - Engine::Vector2{0.0f, static_cast<float>(host.Height()) / 10.0f} + d;
}

// Works from the map scene only, and reports success only once the game scene shows the wanted
// level.
bool OpenFromMap(Player& player, const LevelsList& levels, int id, std::ostream& err) {
    Map* map = player.Scenes().FindComponent<Map>();
    if (!map) {
        err << "quiltor: autoplay starts on the map, but scene \"" << player.ActiveScene()
            << "\" is showing\n";
        return false;
    }
    // The map opens on the page of the newest level, which may lie either way.
    const int page = (id - 1) / Map::LevelsPerPage + 1;
    // The guard allows as many taps as there are pages, so a button that does not respond ends the
    // loop rather than hanging it; the page is then tested again below.
    for (int guard = Map::PageCount(levels.Count()); map->Page() != page && guard > 0; --guard)
        player.Tap(map->Page() < page ? *map->GetParts().buttonNextPage
                                      : *map->GetParts().buttonPreviousPage);
    const auto& entries = map->GetParts().mapLevels;
    const auto slot = static_cast<std::size_t>((id - 1) % Map::LevelsPerPage);
    if (map->Page() != page || slot >= entries.size()) {
        err << "quiltor: level " << id << " is not on the map\n";
        return false;
    }
    player.Tap(*entries[slot]->GetParts().button);
    player.Run("frames 2\n");
    // Both tests are needed: CurrentLevelId starts at 1, so for level 1 it would match even if the
    // tap had opened nothing.
    if (player.ActiveScene() != GameSceneName || LevelsList::CurrentLevelId != id) {
        err << "quiltor: level " << id << " is not opened on the map\n";
        return false;
    }
    return true;
}

} // namespace

int Autoplay(Engine::Application& app, Engine::HeadlessHost& host, LevelsList& levels, int from,
             int to, const std::filesystem::path& screenshots, std::ostream& out,
             std::ostream& err) {
    Player player(app, host);
    player.Run("frames 1\n");
    if (!OpenFromMap(player, levels, from, err))
        return 1;
    if (!screenshots.empty())
        std::filesystem::create_directories(screenshots);

    // A quit request seen here, between two levels, ends the run with 0; one noticed while a level
    // is being played returns 1.
    for (int id = from; id <= to && !host.Loop().QuitRequested(); ++id) {
        // Looked up again for each level, since opening the next one may replace the scene and its
        // parts.
        GameSceneParts* parts = player.Scenes().FindComponent<GameSceneParts>();
        Game& game = *parts->game;
        const GameMode mode = EffectiveGameMode(game.Level()->GameMode);
        IFigurePool& pool = *game.FigurePool();
        auto solution = BoardSolver(*game.GameBoard(), pool.FigurePoolElements(), mode).Solve();
        if (!solution) {
            // A play saved half done may have figures where no solution goes on:
            // a tap sends each back to the pool, and the level is solved afresh.
            const Engine::Camera& camera = *parts->camera;
            for (const auto& element : pool.FigurePoolElements())
                if (element.Placed())
                    player.Tap(camera
                                   .WorldToScreenPoint(parts->View()
                                                           ->GetWorldPositionByCorePosition(
                                                               element.PlacedCorePosition())
                                                           .first)
                                   .XY());
            // Solved a second time from the state the taps left behind; only if this fails too is
            // the level reported as having no solution.
            solution = BoardSolver(*game.GameBoard(), pool.FigurePoolElements(), mode).Solve();
        }
        const int figures = static_cast<int>(pool.FigurePoolElements().size());
        if (!solution) {
            err << "quiltor: level " << id << " has no solution\n";
            return 1;
        }

        int drops = 0;
        for (const FigurePlacement& step : solution->Placements) {
            const int i = step.FigureIndex;
            const Engine::Vector2 slot = parts->View()->FigureHandleZone(i)->ScreenRect().Center();
            player.Tap(slot);
            // The sign picks the control and the size the number of presses: -2 means two presses
            // of the right one.
            const Engine::Button& rotate =
                step.Rotations > 0 ? *parts->rotateLeftButton : *parts->rotateRightButton;
            for (int r = 0; r < std::abs(step.Rotations); ++r)
                player.Tap(rotate);
            // Fetched after the presses, because a rotation puts a new figure object in the pool
            // and the release point depends on the turned figure's centre.
            const FigurePtr figure = pool.FigurePoolElements()[i].Figure();
            player.Carry(slot, ReleasePoint(*parts, host, figure, step.Anchor));
            ++drops;
            // Tested before the landing check, so that a quit in mid-carry is not reported as a
            // figure that missed its cell.
            if (host.Loop().QuitRequested())
                return 1;
            if (!pool.FigurePoolElements()[i].Placed()) {
                err << "quiltor: level " << id << ": figure " << i + 1 << " did not land at "
                    << step.Anchor << '\n';
                return 1;
            }
        }
        // Read before the waiting below, so the frames spent on the fill and the panel do not
        // count in the printed time.
        const float seconds = player.Scenes().FindComponent<Timer>()->Value();
        const int waitFrames = WinPanelFrames(*game.GameBoard(), host.FrameTime());
        // The wait ends with the panel, a quit or the frame limit, whichever comes first; the two
        // tests after it tell which it was.
        for (int frame = 0; frame < waitFrames && !parts->winPanelNode->ActiveSelf() &&
                            !host.Loop().QuitRequested();
             ++frame)
            host.Step();
        if (host.Loop().QuitRequested())
            return 1;
        if (!parts->winPanelNode->ActiveSelf()) {
            err << "quiltor: level " << id << ": the win panel did not open\n";
            return 1;
        }
        host.Step();
        if (!screenshots.empty()) {
            // The stars pop in one after the other: picture the panel once they are all in.
            for (int frame = 0; frame < StarPopFrames(host.FrameTime()) &&
                                parts->winPanel->StarsPopping() && !host.Loop().QuitRequested();
                 ++frame)
                host.Step();
            host.SaveScreenshot(screenshots / ("level-" + std::to_string(id) + ".png"));
        }

        char time[32];
        std::snprintf(time, sizeof time, "%.2f", seconds);
        // The grade comes from the store, which keeps the best one. A level solved better in an
        // earlier play therefore prints that grade, not the one just earned.
        out << "level " << id << ' ' << GameModeName(mode) << ' ' << figures << " figures " << drops
            << " drops " << time << " s " << GradeName(levels.GetResult(id)) << '\n';

        // The last level's panel is left open. For the others the id must have moved on by exactly
        // one, or the next round would play the wrong level under this id.
        if (id < to) {
            player.Tap(*parts->nextLevelButton);
            player.Run("frames 1\n");
            if (LevelsList::CurrentLevelId != id + 1) {
                err << "quiltor: level " << id + 1 << " did not open from the win panel\n";
                return 1;
            }
        }
    }
    return 0;
}

} // namespace Vantor::Quiltor
