#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "view/IWinPanel.h"

namespace Engine {
class Image;
class Node;
class Text;
} // namespace Engine

namespace Vantor::Quiltor {

// The panel of a solved level: time, grade in words and stars, the board's
// picture and, unless this was the last level, the way on.
class WinPanel final : public Engine::CloneableComponent<WinPanel>, public IWinPanel {
public:
    struct Objects {
        Engine::Text* panelWinTimerText = nullptr;
        Engine::Text* panelWinResultGradeText = nullptr;
        Engine::Node* panelWin = nullptr;
        Engine::Image* starGradeGood = nullptr;
        Engine::Image* starGradeExcellent = nullptr;
        Engine::Image* starGradePerfect = nullptr;
        Engine::Image* screenShot = nullptr;
        Engine::Color backgroundColor;
        Engine::Node* buttonNextLevel = nullptr;
    };

    // Alpha of a star the grade did not reach.
    static constexpr float DimmedAlpha = 0.39215687f;

    explicit WinPanel(const Objects& objects);
    WinPanel(const WinPanel&) = default;

    Engine::Color BackgroundColor() const override { return backgroundColor; }
    void Show(float resultTime, LevelResultGrade resultGrade,
              std::shared_ptr<Engine::Texture2D> screenTexture, Engine::Vector2 size,
              bool showButtonNext) override;
    void Hide() override;

    float ScreenshotScale() const { return screenshotScale; }

private:
    Engine::Text* panelWinTimerText;
    Engine::Text* panelWinResultGradeText;
    Engine::Node* panelWin;
    Engine::Image* starGradeGood;
    Engine::Image* starGradeExcellent;
    Engine::Image* starGradePerfect;
    Engine::Image* screenShot;
    Engine::Color backgroundColor;
    Engine::Node* buttonNextLevel;
    float screenshotScale = 0.6f;
};

// "Good", "Excellent" or "Perfect"; the number itself for anything else.
std::string GradeName(LevelResultGrade grade);

} // namespace Vantor::Quiltor
