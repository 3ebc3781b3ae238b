#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

namespace Vantor::Quiltor {

class ISettings;
class LevelsList;
class MapLevel;

// The level map's controller: pages of nine entries with their stars and
// locks, paging by swipe or by the two page buttons, the back key to quit,
// and an entry's button to play its level.
class Map final : public Engine::CloneableComponent<Map> {
public:
    static constexpr std::int32_t LevelsPerPage = 9;

    // What the scene's layout sets on the component.
    struct Parts {
        LevelsList* levelsList = nullptr;
        std::vector<MapLevel*> mapLevels;
        Engine::Button* buttonNextPage = nullptr;
        Engine::Button* buttonPreviousPage = nullptr;
        Engine::Image* buttonNextPageImage = nullptr;
        Engine::Image* buttonPreviousPageImage = nullptr;
        Engine::Color pageButtonNormalColor = Engine::Color::White();
        Engine::Color pageButtonNotActiveColor = Engine::Color::Grey();
        // "page / pages"; optional.
        Engine::Text* pageLabel = nullptr;
        // Optional: while its panel is open the map takes no swipe or back key.
        // It lives in the map's scene and goes with it.
        ISettings* settings = nullptr;
    };

    Map() = default;
    explicit Map(Parts parts) : parts_(std::move(parts)) {}
    Map(const Map&) = default;

    // The page shown, from 1.
    std::int32_t Page() const { return page_; }
    // 1 for an empty list, else one page per started nine levels.
    static std::int32_t PageCount(std::int32_t levelCount);
    // Horizontal travel of the pointer, in pixels, that turns a page: 250 on a
    // screen 1080 pixels wide, in proportion on others.
    float SwipeDistance() const;
    static constexpr float ReferenceWidth = 1080.0f;

    void NextPage();
    void PreviousPage();
    // levelIndex is the entry's position on the page, 1 to 9.
    void LoadLevel(std::int32_t levelIndex);

    const Parts& GetParts() const { return parts_; }

protected:
    void Start() override;
    void Update() override;

private:
    // Below 1 is refused with std::invalid_argument "Page must be >= 1".
    void SetPage(std::int32_t page);
    void RebuildPage();
    void SyncPageButton();
    // A press that turned a page must not also click what it started on.
    void DropButtonPresses();

    Parts parts_;
    std::int32_t page_ = 1;
    bool swipeStarted_ = false;
    float swipeStartedX_ = 0.0f;
    float swipeDistance_ = 250.0f;
    bool settingsOpen_ = false;
};

} // namespace Vantor::Quiltor
