/*
 * Fills and shows the result card of a solved level, then pops in its stars. Show writes the
 * texts, picture and star alphas, switches the panel on and sets the clock shownSeconds_ to zero.
 * Update advances that clock, and ApplyStarScales turns it into a scale for each star; a negative
 * clock means that no animation is running. SetLevel stores the title and backdrop separately from
 * Show.
 */
#include "play/WinPanel.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/DurationFormat.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace Vantor::Quiltor {

namespace {

void SetAlpha(Engine::Image* image, float alpha) {
    if (!image)
        return;
    Engine::Color color = image->GetColor();
    color.a = alpha;
    image->SetColor(color);
}

} // namespace

std::string GradeName(LevelResultGrade grade) {
    switch (grade) {
    case LevelResultGrade::Good:
        return "Good";
    case LevelResultGrade::Excellent:
        return "Excellent";
    case LevelResultGrade::Perfect:
        return "Perfect";
    }
    return std::to_string(static_cast<int>(grade));
}

std::string NextStarLine(LevelResultGrade grade) {
    // Too long for one line on the card: the stars head the line, the way to them follows.
    switch (grade) {
    case LevelResultGrade::Good:
        return "Two stars:\nfewer extra drops and a quicker finish";
    case LevelResultGrade::Excellent:
        return "Three stars:\nevery figure at its first drop, within 10 s";
    case LevelResultGrade::Perfect:
        return "Every figure at its first drop, within 10 s";
    }
    return {};
}

// Show uses the timer text, grade text, panel, screenshot and next button unchecked, so these must
// be set; the stars and the last two texts may be null.
WinPanel::WinPanel(const Objects& objects)
    : panelWinTimerText(objects.panelWinTimerText),
      panelWinResultGradeText(objects.panelWinResultGradeText), panelWin(objects.panelWin),
      starGradeGood(objects.starGradeGood), starGradeExcellent(objects.starGradeExcellent),
      starGradePerfect(objects.starGradePerfect), screenShot(objects.screenShot),
      backgroundColor(objects.backgroundColor), buttonNextLevel(objects.buttonNextLevel),
      levelNameText(objects.levelNameText), nextStarText(objects.nextStarText) {}

void WinPanel::Show(float resultTime, LevelResultGrade resultGrade,
                    std::shared_ptr<Engine::Texture2D> screenTexture, Engine::Vector2 size,
                    bool showButtonNext) {
    // A space after the colon: "Time:00:00:30" read as one word.
    panelWinTimerText->SetText("Time: " + FormatDuration(resultTime));
    panelWinResultGradeText->SetText(GradeName(resultGrade));
    if (nextStarText)
        nextStarText->SetText(NextStarLine(resultGrade));
    const int grade = static_cast<int>(resultGrade);
    // The first star's alpha is not touched here, since every grade earns it.
    SetAlpha(starGradeExcellent, grade > 1 ? 1.0f : DimmedAlpha);
    SetAlpha(starGradePerfect, grade > 2 ? 1.0f : DimmedAlpha);
    screenShot->SetTexture(std::move(screenTexture));
    if (auto* rect = screenShot->GetNode().GetComponent<Engine::RectTransform>())
        rect->SetSizeDelta({screenshotScale * size.x, screenshotScale * size.y});
    buttonNextLevel->SetActive(showButtonNext);
    panelWin->SetActive(true);

    // Keeps the count within the three stars, and at least one pops even for a grade value below
    // 1.
    earnedStars_ = std::clamp(grade, 1, 3);
    shownSeconds_ = 0.0f;
    // Applied at once so that the earned stars start at scale 0 instead of showing full size until
    // the next Update.
    ApplyStarScales();
}

float WinPanel::PicturePixelsPerUnit() const {
    if (!screenShot)
        return 1.0f;
    // The canvas's scale reaches the picture through its node.
    const float k = std::abs(screenShot->GetNode().LossyScale().y) * screenshotScale;
    // A zero or non-finite scale falls back to 1, so callers always get a positive, finite number.
    // A node scale of 2 gives 2 * 0.6 = 1.2.
    return std::isfinite(k) && k > 0.0f ? k : 1.0f;
}

void WinPanel::SetLevel(const std::string& title, Engine::Color pictureBackdrop) {
    if (levelNameText)
        levelNameText->SetText(title);
    backgroundColor = pictureBackdrop;
}

float WinPanel::StarPopScale(float t) {
    if (t <= 0.0f)
        return 0.0f;
    const float x = t / StarPopSeconds;
    if (x >= 1.0f)
        return 1.0f;
    // Out past full size, then settling back.
    constexpr float peak = 1.25f, rise = 0.6f;
    // A quarter sine wave reaches the peak at 60% of the pop: t = 0.18 s gives 1.25. The line
    // below then falls evenly to 1, passing 1.125 at t = 0.24 s.
    if (x < rise)
        return peak * std::sin(x / rise * std::numbers::pi_v<float> * 0.5f);
    return peak - (peak - 1.0f) * (x - rise) / (1.0f - rise);
}

bool WinPanel::StarsPopping() const {
    // The end of the last earned star's pop: 0.2 + 0.3 * 2 + 0.3 = 1.1 s for three stars, 0.5 s
    // for one.
    return shownSeconds_ >= 0.0f && shownSeconds_ < StarDelaySeconds +
                                                        StarIntervalSeconds * (earnedStars_ - 1) +
                                                        StarPopSeconds;
}

void WinPanel::Update() {
    // The clock stands still while the panel is hidden.
    if (shownSeconds_ < 0.0f || !panelWin->ActiveInHierarchy())
        return;
    shownSeconds_ += GetTime().DeltaTime();
    // Must come before the clock is parked at -1, so that the last frame leaves the stars at their
    // final size.
    ApplyStarScales();
    if (!StarsPopping())
        shownSeconds_ = -1.0f;
}

void WinPanel::ApplyStarScales() {
    Engine::Image* stars[3] = {starGradeGood, starGradeExcellent, starGradePerfect};
    for (int i = 0; i < 3; ++i) {
        if (!stars[i])
            continue;
        const float t = shownSeconds_ - StarDelaySeconds - StarIntervalSeconds * i;
        // Stars not earned stay dimmed at full size.
        const float k = i < earnedStars_ ? StarPopScale(t) : 1.0f;
        stars[i]->GetNode().SetLocalScale({k, k, 1.0f});
    }
}

void WinPanel::Hide() {
    panelWin->SetActive(false);
    // The next level's picture is drawn while this one would still be held.
    screenShot->SetTexture(nullptr);
}

} // namespace Vantor::Quiltor
