/*
 * Keeps the labels and the win panel in step with the level in play by polling the game every
 * frame and writing only when the level or its list number changes.
 */
#include "play/LevelNameLabels.h"

#include "engine/ui/Text.h"
#include "levels/Level.h"
#include "play/FinishColors.h"
#include "play/Game.h"
#include "play/WinPanel.h"
#include "play/core/LevelsList.h"

namespace Vantor::Quiltor {

LevelNameLabels::LevelNameLabels(Game& game, std::vector<Engine::Text*> labels, WinPanel* winPanel)
    : game_(game), labels_(std::move(labels)), winPanel_(winPanel) {}

void LevelNameLabels::Update() {
    const Level* level = game_.Level();
    // Without a level the labels keep their last text.
    if (level == nullptr || (level == shown_ && LevelsList::CurrentLevelId == shownId_))
        return;
    shown_ = level;
    shownId_ = LevelsList::CurrentLevelId;
    const std::string title = LevelTitle(*level, shownId_);
    for (Engine::Text* label : labels_)
        label->SetText(title);
    if (winPanel_)
        winPanel_->SetLevel(title, PictureBackdrop(*level));
}

std::string LevelTitle(const Level& level, int levelId) {
    // A generated level shows its number even if it carries a name.
    if (level.isGenerated || level.Name.empty())
        return "Level " + std::to_string(levelId);
    return level.Name;
}

} // namespace Vantor::Quiltor
