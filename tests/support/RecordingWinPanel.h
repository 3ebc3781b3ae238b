/*
 * Stands in for the result panel: showing and hiding go to the shared log for order, and the
 * arguments of a show are kept in a vector for their values.
 */
#pragma once

#include "view/IWinPanel.h"

#include <optional>
#include <string>
#include <vector>

namespace Vantor::Quiltor::Testing {

class RecordingWinPanel final : public IWinPanel {
public:
    explicit RecordingWinPanel(std::vector<std::string>& log) : log_(log) {}

    struct Shown {
        float resultTime;
        LevelResultGrade resultGrade;
        Engine::Vector2 size;
        bool showButtonNext;
    };

    Engine::Color BackgroundColor() const override { return Engine::Color::Black(); }
    // The texture is dropped, so a test can check its size but not the picture.
    void Show(float resultTime, LevelResultGrade resultGrade, std::shared_ptr<Engine::Texture2D>,
              Engine::Vector2 size, bool showButtonNext) override {
        log_.push_back("panel show");
        shown.push_back({resultTime, resultGrade, size, showButtonNext});
    }
    void Hide() override { log_.push_back("panel hide"); }

    std::vector<Shown> shown;

private:
    // Held by reference; the log must outlive the panel.
    std::vector<std::string>& log_;
};

} // namespace Vantor::Quiltor::Testing
