#pragma once

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "model/IFigure.h"
#include "view/IView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Vantor::Quiltor::Testing {

// A square-grid view without drawing: cell (X, Y) is centred on world (X, Y),
// screen points go through the camera, pool slots are screen rectangles. Every
// call is written to a log shared with the other stand-ins, so tests can check
// the order of what the game did.
class RecordingView final : public IView {
public:
    struct Rect {
        float left, bottom, right, top;
        // Inclusive left and bottom edges.
        bool Contains(Engine::Vector2 p) const {
            return p.x >= left && p.x < right && p.y >= bottom && p.y < top;
        }
        Engine::Vector2 Center() const { return {(left + right) / 2, (bottom + top) / 2}; }
    };

    RecordingView(const Engine::Camera& camera, std::vector<Rect> slots,
                  std::vector<std::string>& log)
        : camera_(camera), slots_(std::move(slots)), log_(log) {}

    Engine::Vector2 ScreenOf(Position p) const {
        return camera_.WorldToScreenPoint(Engine::Vector3(float(p.X), float(p.Y), 0)).XY();
    }
    Engine::Vector2 SlotCenter(int i) const { return slots_.at(i).Center(); }

    void Visualize() override { Log("Visualize"); }
    void VisualizeRenew() override { Log("VisualizeRenew"); }
    Position GetCorePositionByScreenPosition(Engine::Vector2 s) const override {
        const Engine::Vector3 w = camera_.ScreenToWorldPoint(Engine::Vector3(s.x, s.y, 0));
        return {int(std::floor(w.x + 0.5f)), int(std::floor(w.y + 0.5f))};
    }
    std::pair<Engine::Vector3, Engine::Quaternion>
    GetWorldPositionByCorePosition(Position p) const override {
        return {Engine::Vector3(float(p.X), float(p.Y), 0), Engine::Quaternion::Identity()};
    }
    void VisualizePreview(Position p, const FigurePtr&) override { Log("Preview " + Text(p)); }
    void ClearPreview() override { Log("ClearPreview"); }
    void FillCellColor(Position p, Engine::Color) override { Log("Fill " + Text(p)); }
    void FillCellWithDefaultColor(Position p) override { Log("FillDefault " + Text(p)); }
    void ChangeColorWhenFinished(Position p, Engine::Color color) override {
        Log("Finished " + Text(p));
        finished.push_back({p, color});
    }
    std::pair<std::shared_ptr<Engine::Texture2D>, Engine::Vector2>
    GetFigureScreenshot(IConfig&, IWinPanel&) override {
        Log("Screenshot");
        return {nullptr, ScreenshotSize};
    }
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
    std::vector<Engine::Vector2> dragAnchors;

    static std::string Text(Position p) { return std::to_string(p.X) + "," + std::to_string(p.Y); }

private:
    void Log(std::string entry) { log_.push_back("view " + std::move(entry)); }

    const Engine::Camera& camera_;
    std::vector<Rect> slots_;
    std::vector<std::string>& log_;
};

// How many log entries equal `entry`.
inline int CountOf(const std::vector<std::string>& log, const std::string& entry) {
    return int(std::count(log.begin(), log.end(), entry));
}

// Index of the first entry equal to `entry`, or -1.
inline int IndexOf(const std::vector<std::string>& log, const std::string& entry) {
    auto it = std::find(log.begin(), log.end(), entry);
    return it == log.end() ? -1 : int(it - log.begin());
}

} // namespace Vantor::Quiltor::Testing
