#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "view/IWinPanel.h"

#include <string>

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
        // Optional: the level's name, and what the next star would take.
        Engine::Text* levelNameText = nullptr;
        Engine::Text* nextStarText = nullptr;
    };

    // Alpha of a star the grade did not reach.
    static constexpr float DimmedAlpha = 0.39215687f;

    explicit WinPanel(const Objects& objects);
    WinPanel(const WinPanel&) = default;

    Engine::Color BackgroundColor() const override { return backgroundColor; }
    float PicturePixelsPerUnit() const override;
    void Show(float resultTime, LevelResultGrade resultGrade,
              std::shared_ptr<Engine::Texture2D> screenTexture, Engine::Vector2 size,
              bool showButtonNext) override;
    void Hide() override;

    // The level the panel will be shown for: its title, and the backdrop of
    // its picture, chosen so that the finished cells stand out from it.
    void SetLevel(const std::string& title, Engine::Color pictureBackdrop);

    // The earned stars appear one after the other, each with a small pop.
    static constexpr float StarDelaySeconds = 0.2f;
    static constexpr float StarIntervalSeconds = 0.3f;
    static constexpr float StarPopSeconds = 0.3f;
    // The scale of a star `t` seconds after its turn came (0 before it).
    static float StarPopScale(float t);
    // Whether a star is still on its way.
    bool StarsPopping() const;

protected:
    void Update() override;

private:
    void ApplyStarScales();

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
    Engine::Text* levelNameText;
    Engine::Text* nextStarText;
    int earnedStars_ = 0;
    float shownSeconds_ = -1.0f;
};

// "Good", "Excellent" or "Perfect"; the number itself for anything else.
std::string GradeName(LevelResultGrade grade);
// What earns the next star, the stars on a line of their own, or what the top
// grade took.
std::string NextStarLine(LevelResultGrade grade);

} // namespace Vantor::Quiltor
