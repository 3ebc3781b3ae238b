/*
 * Shows one page of the level list at a time and turns input into page changes, level loads or
 * quitting. Start picks the first page from the list's highest opened level; afterwards NextPage
 * and PreviousPage check the range, store the page through SetPage and call RebuildPage, which
 * refills the entries and then refreshes the page controls. Update polls the pointer and the back
 * key, and does neither while the settings events say the panel is open.
 */
#include "frontend/Map.h"

#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/ISettings.h"
#include "frontend/MapLevel.h"
#include "play/core/LevelsList.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Vantor::Quiltor {

namespace {
void SwitchPageButton(Engine::Button* button, Engine::Image* image, bool on,
                      const Map::Parts& parts) {
    if (button)
        button->SetInteractable(on);
    if (image)
        image->SetColor(on ? parts.pageButtonNormalColor : parts.pageButtonNotActiveColor);
}
} // namespace

float Map::SwipeDistance() const {
    const int width = GetInput().ScreenWidth();
    // Without a usable width the unscaled distance stands, as a threshold of 0 would turn pages on
    // the slightest move. A 540 pixel screen gives 250 * 540 / 1080 = 125.
    if (width <= 0)
        return swipeDistance_;
    return swipeDistance_ * static_cast<float>(width) / ReferenceWidth;
}

std::int32_t Map::PageCount(std::int32_t levelCount) {
    // Rounds up: 9 levels make one page, 10 make two.
    return levelCount == 0 ? 1 : (levelCount - 1) / LevelsPerPage + 1;
}

void Map::SetPage(std::int32_t page) {
    if (page < 1)
        throw std::invalid_argument("Page must be >= 1");
    page_ = page;
}

void Map::Start() {
    if (!parts_.levelsList)
        throw std::runtime_error("Map: the scene set no level list");
    if (parts_.settings) {
        parts_.settings->PanelOpen().Subscribe(this, [this](const void*) { settingsOpen_ = true; });
        parts_.settings->PanelClose().Subscribe(this,
                                                [this](const void*) { settingsOpen_ = false; });
    }
    // A highest opened level of 8 starts on page 1, and 9 starts on page 2.
    SetPage(parts_.levelsList->GetMaxOpenedLevel() / LevelsPerPage + 1);
    RebuildPage();
}

void Map::RebuildPage() {
    const LevelsList& list = *parts_.levelsList;
    const std::int32_t p = page_;
    std::int32_t carry = 0;
    // A later page looks back at the last level of the page before: page 2 checks level 9. Without
    // a grade there carry is 0, and level 10 opens only if it has a grade itself.
    if (p >= 2) {
        carry = LevelsPerPage * p - LevelsPerPage;
        if (static_cast<std::int32_t>(list.GetResult(carry)) < 1)
            carry = 0;
    }
    for (std::size_t k = 0; k < parts_.mapLevels.size(); ++k) {
        MapLevel* entry = parts_.mapLevels[k];
        // On page 2, k = 0 is level 10 and k = 8 is level 18; entries past the end of the list are
        // hidden.
        const std::int32_t levelId = LevelsPerPage * p - 8 + static_cast<std::int32_t>(k);
        entry->GetNode().SetActive(levelId <= list.Count());
        entry->SetLevelId(levelId);
        const LevelResultGrade grade = list.GetResult(levelId);
        if (static_cast<std::int32_t>(grade) >= 1)
            carry = levelId;
        entry->SetLevelResult(grade);
        // carry is the last graded level so far, and one level beyond it opens too: with grades on
        // 1 to 3, level 4 is open and 5 closed.
        entry->SetLevelOpenedState(levelId <= carry + 1);
    }
    SyncPageButton();
}

void Map::SyncPageButton() {
    const std::int32_t pages = PageCount(parts_.levelsList->Count());
    SwitchPageButton(parts_.buttonNextPage, parts_.buttonNextPageImage, page_ != pages, parts_);
    SwitchPageButton(parts_.buttonPreviousPage, parts_.buttonPreviousPageImage, page_ != 1, parts_);
    if (parts_.pageLabel)
        parts_.pageLabel->SetText(std::to_string(page_) + " / " + std::to_string(pages));
}

void Map::NextPage() {
    if (PageCount(parts_.levelsList->Count()) >= page_ + 1) {
        SetPage(page_ + 1);
        RebuildPage();
    }
}

void Map::PreviousPage() {
    if (page_ > 1) {
        SetPage(page_ - 1);
        RebuildPage();
    }
}

void Map::LoadLevel(std::int32_t levelIndex) {
    // Entry 3 on page 2 gives 3 + 18 - 9 = 12. The static id is set before the scene change so
    // that it is in place for the next scene.
    LevelsList::CurrentLevelId = levelIndex + LevelsPerPage * page_ - LevelsPerPage;
    GetSceneManager().LoadScene("Game");
}

void Map::DropButtonPresses() {
    auto drop = [](Engine::Button* button) {
        if (button && button->IsPressed()) {
            // Remembers the state so that a button which was off is not switched on by the reset.
            const bool on = button->Interactable();
            button->SetInteractable(false);
            button->SetInteractable(on);
        }
    };
    for (MapLevel* entry : parts_.mapLevels)
        drop(entry->GetParts().button);
    drop(parts_.buttonNextPage);
    drop(parts_.buttonPreviousPage);
}

void Map::Update() {
    // The panel closes on the back key by itself; the map waits for it.
    if (settingsOpen_) {
        // Forgets a drag begun before the panel opened, so it cannot turn a page after the panel
        // closes.
        swipeStarted_ = false;
        return;
    }
    const Engine::Input& input = GetInput();
    if (input.GetMouseButtonDown(0)) {
        swipeStarted_ = true;
        swipeStartedX_ = input.MousePosition().x;
    }
    if (swipeStarted_) {
        const float d = input.MousePosition().x - swipeStartedX_;
        if (std::abs(d) > SwipeDistance()) {
            // One press turns at most one page; the next needs a new press.
            swipeStarted_ = false;
            DropButtonPresses();
            if (d < 0)
                NextPage();
            else
                PreviousPage();
        }
    }
    // A mouse moved with its button up is no swipe.
    if (input.GetMouseButtonUp(0) && !input.GetMouseButton(0))
        swipeStarted_ = false;
    if (input.GetBackKeyDown())
        GetSceneManager().Quit();
}

} // namespace Vantor::Quiltor
