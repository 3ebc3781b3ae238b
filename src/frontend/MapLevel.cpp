/*
 * Paints one map entry by writing straight to the parts it was given, keeping no level, grade or
 * opened state of its own. The map therefore calls all three setters whenever it fills a page, and
 * a part left null is skipped.
 */
#include "frontend/MapLevel.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace Vantor::Quiltor {

namespace {
// The number reads dark on the amber card and fades on the grey one.
constexpr Engine::Color LabelOpened{0.32f, 0.2f, 0.03f, 1.0f};
constexpr Engine::Color LabelClosed{0.42f, 0.42f, 0.42f, 1.0f};
} // namespace

void MapLevel::SetLevelId(std::int32_t levelId) {
    if (parts_.levelLabel)
        parts_.levelLabel->SetText(std::to_string(levelId));
}

void MapLevel::SetLevelResult(LevelResultGrade resultGrade) {
    const auto grade = static_cast<std::int32_t>(resultGrade);
    // Grade 2 lights the first two stars and darkens the third. Unlit stars are written too,
    // because the entry is reused for other levels when the page turns.
    for (std::size_t k = 0; k < parts_.stars.size(); ++k)
        if (parts_.stars[k])
            parts_.stars[k]->SetColor(
                grade >= static_cast<std::int32_t>(k) + 1 ? ColorStarActive : ColorStarNotActive);
}

void MapLevel::SetLevelOpenedState(bool isOpened) {
    if (parts_.background)
        parts_.background->SetColor(isOpened ? ColorOpened : ColorClosed);
    if (parts_.button)
        parts_.button->SetInteractable(isOpened);
    if (parts_.levelLabel)
        parts_.levelLabel->SetColor(isOpened ? LabelOpened : LabelClosed);
    // The lock is the one part switched on for closed entries.
    if (parts_.lockIcon)
        parts_.lockIcon->SetActive(!isOpened);
    if (parts_.starTray)
        parts_.starTray->SetColor(isOpened ? StarTrayOpened : StarTrayClosed);
}

} // namespace Vantor::Quiltor
