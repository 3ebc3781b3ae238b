/*
 * Stands in for the game's view in tests: drawing requests become text entries in a log owned by
 * the caller, while position queries are answered with the real grid geometry and the caller's
 * camera. Details that the text leaves out, such as finish colours and drag anchors, are kept in
 * public vectors beside it. Two free functions then search the log by whole entry, so a test can
 * count calls or compare their order.
 */
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "levels/GameMode.h"
#include "model/IFigure.h"
#include "view/GridGeometry.h"
#include "view/IView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Vantor::Quiltor::Testing {

// A view without drawing: cells sit where the grid kind's geometry puts them
// (square cell (X, Y) on world (X, Y)), screen points go through the camera,
// pool slots are screen rectangles. Every
// call is written to a log shared with the other stand-ins, so tests can check
// the order of what the game did.
class RecordingView final : public IView {
public:
    struct Rect {
        float left, bottom, right, top;
        // Inclusive left and bottom edges.
        bool Contains(Engine::Vector2 p) const {
            // Half open, so two slots that share the edge x = 100 never both claim a point on it:
            // it belongs to the right-hand one.
            return p.x >= left && p.x < right && p.y >= bottom && p.y < top;
        }
        Engine::Vector2 Center() const { return {(left + right) / 2, (bottom + top) / 2}; }
    };

    // The camera and the log are held by reference and must outlive the view. Moving the camera
    // later therefore changes the answers, while the slots are the view's own copy.
    RecordingView(const Engine::Camera& camera, std::vector<Rect> slots,
                  std::vector<std::string>& log, GameMode mode = GameMode::Square)
        : camera_(camera), slots_(std::move(slots)), log_(log), mode_(mode) {}

    Engine::Vector2 ScreenOf(Position p) const { return camera_.WorldToScreenPoint(World(p)).XY(); }
    // at() throws std::out_of_range for a bad index, a negative one included, because it becomes a
    // huge unsigned value.
    Engine::Vector2 SlotCenter(int i) const { return slots_.at(i).Center(); }

    void Visualize() override { Log("Visualize"); }
    void VisualizeRenew() override { Log("VisualizeRenew"); }
    void VisualizeFigureRenew(int i) override { Log("VisualizeFigureRenew " + std::to_string(i)); }
    // The inverse of ScreenOf. Both switches must use the same vectors for a mode, or the screen
    // point of a cell's centre would lead back to another cell. Queries like this one leave no log
    // entry.
    Position GetCorePositionByScreenPosition(Engine::Vector2 s) const override {
        namespace G = GridGeometry;
        const Engine::Vector2 w = camera_.ScreenToWorldPoint(Engine::Vector3(s.x, s.y, 0)).XY();
        switch (mode_) {
        case GameMode::Hexagon:
            return G::HexagonCellAt(w, G::DefaultVectorX(), G::DefaultVectorY());
        case GameMode::Triangle:
            return G::TriangleCellAt(w, G::TriangleVectorX(), G::TriangleVectorY());
        default:
            return G::SquareCellAt(w);
        }
    }
    std::pair<Engine::Vector3, Engine::Quaternion>
    GetWorldPositionByCorePosition(Position p) const override {
        return {World(p), Engine::Quaternion::Identity()};
    }
    void VisualizePreview(Position p, const FigurePtr&) override { Log("Preview " + Text(p)); }
    void ClearPreview() override { Log("ClearPreview"); }
    void FillCellColor(Position p, Engine::Color) override { Log("Fill " + Text(p)); }
    void FillCellWithDefaultColor(Position p) override { Log("FillDefault " + Text(p)); }
    void ChangeColorWhenFinished(Position p, Engine::Color color) override {
        Log("Finished " + Text(p));
        finished.push_back({p, color});
    }
    // Kept out of the log: a test sees rims only in this vector, in call order.
    void RimFinishedCell(Position p, Engine::Color color) override { rimmed.push_back({p, color}); }
    std::pair<std::shared_ptr<Engine::Texture2D>, Engine::Vector2>
    GetFigureScreenshot(IConfig&, IWinPanel&) override {
        Log("Screenshot");
        return {nullptr, ScreenshotSize};
    }
    // The first slot that contains the point wins. figureIndex is written only on a hit; on a miss
    // the caller's value stays.
    bool WasPointInPoolRect(Engine::Vector2 p, int& figureIndex) const override {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].Contains(p)) {
                figureIndex = int(i);
                return true;
            }
        return false;
    }
    void VisualizeDragging(int i, Engine::Vector2 anchor) override {
        Log("Drag " + std::to_string(i));
        dragAnchors.push_back(anchor);
    }
    void SetFigurePositionToPool(int i) override { Log("ToPool " + std::to_string(i)); }
    void SetFigurePositionToGameboard(int i, Engine::Vector3 world) override {
        // Rounds to the nearest whole number, because a plain cast would turn 1.9999 into 1. These
        // are world coordinates, which equal the cell only on the square grid.
        Log("ToBoard " + std::to_string(i) + " at " +
            Text({int(std::lround(world.x)), int(std::lround(world.y))}));
    }
    void UpdateFigurePoolFigureSelection(int i) override { Log("Select " + std::to_string(i)); }

    static constexpr Engine::Vector2 ScreenshotSize{320, 240};

    struct Finish {
        Position position;
        Engine::Color color;
    };
    std::vector<Finish> finished;
    std::vector<Finish> rimmed;
    std::vector<Engine::Vector2> dragAnchors;

    static std::string Text(Position p) { return std::to_string(p.X) + "," + std::to_string(p.Y); }

private:
    // The prefix is part of the entry, so a search must name it too, as in "view Fill 1,2".
    void Log(std::string entry) { log_.push_back("view " + std::move(entry)); }
    Engine::Vector3 World(Position p) const {
        namespace G = GridGeometry;
        switch (mode_) {
        case GameMode::Hexagon:
            return G::HexagonCentre(p, G::DefaultVectorX(), G::DefaultVectorY()).position;
        case GameMode::Triangle:
            return G::TriangleCentre(p, G::TriangleVectorX(), G::TriangleVectorY()).position;
        default:
            return G::SquareCentre(p).position;
        }
    }

    const Engine::Camera& camera_;
    std::vector<Rect> slots_;
    std::vector<std::string>& log_;
    GameMode mode_;
};

// How many log entries equal `entry`.
inline int CountOf(const std::vector<std::string>& log, const std::string& entry) {
    return int(std::count(log.begin(), log.end(), entry));
}

// Index of the first entry equal to `entry`, or -1.
inline int IndexOf(const std::vector<std::string>& log, const std::string& entry) {
    // Comparing two results gives the order of two calls, but -1 is below any real index, so a
    // missing entry must be ruled out first.
    auto it = std::find(log.begin(), log.end(), entry);
    return it == log.end() ? -1 : int(it - log.begin());
}

} // namespace Vantor::Quiltor::Testing
