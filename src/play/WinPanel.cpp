#include "play/WinPanel.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "play/DurationFormat.h"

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

WinPanel::WinPanel(const Objects& objects)
    : panelWinTimerText(objects.panelWinTimerText),
      panelWinResultGradeText(objects.panelWinResultGradeText), panelWin(objects.panelWin),
      starGradeGood(objects.starGradeGood), starGradeExcellent(objects.starGradeExcellent),
      starGradePerfect(objects.starGradePerfect), screenShot(objects.screenShot),
      backgroundColor(objects.backgroundColor), buttonNextLevel(objects.buttonNextLevel) {}

void WinPanel::Show(float resultTime, LevelResultGrade resultGrade,
                    std::shared_ptr<Engine::Texture2D> screenTexture, Engine::Vector2 size,
                    bool showButtonNext) {
    panelWinTimerText->SetText("Time:" + FormatDuration(resultTime));
    panelWinResultGradeText->SetText(GradeName(resultGrade));
    const int grade = static_cast<int>(resultGrade);
    SetAlpha(starGradeExcellent, grade > 1 ? 1.0f : DimmedAlpha);
    SetAlpha(starGradePerfect, grade > 2 ? 1.0f : DimmedAlpha);
    screenShot->SetTexture(std::move(screenTexture));
    if (auto* rect = screenShot->GetNode().GetComponent<Engine::RectTransform>())
        rect->SetSizeDelta({screenshotScale * size.x, screenshotScale * size.y});
    buttonNextLevel->SetActive(showButtonNext);
    panelWin->SetActive(true);
}

void WinPanel::Hide() {
    panelWin->SetActive(false);
}

} // namespace Vantor::Quiltor
