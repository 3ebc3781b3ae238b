#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "play/core/LevelResultGrade.h"

#include <array>
#include <cstdint>

namespace Engine {
class Button;
class Image;
class Node;
class Text;
} // namespace Engine

namespace Vantor::Quiltor {

// One entry of the level map: the level number, three stars for the best
// grade, and an opened or closed look. The map scene's layout hands over the
// parts it drew.
class MapLevel final : public Engine::CloneableComponent<MapLevel> {
public:
    struct Parts {
        Engine::Text* levelLabel = nullptr;
        Engine::Image* background = nullptr;
        std::array<Engine::Image*, 3> stars{};
        Engine::Button* button = nullptr;
        // Shown on closed entries only; optional.
        Engine::Node* lockIcon = nullptr;
        // Optional: the dark strip the stars sit on, so that a white star
        // stands out (the amber card alone gives it 1.7 : 1).
        Engine::Image* starTray = nullptr;
    };

    static constexpr Engine::Color StarTrayOpened{0.55f, 0.34f, 0.04f, 1.0f};
    static constexpr Engine::Color StarTrayClosed{0.45f, 0.45f, 0.47f, 1.0f};

    static constexpr Engine::Color ColorOpened{1.0f, 188.0f / 255.0f, 0.0f, 1.0f};
    static constexpr Engine::Color ColorClosed{160.0f / 255.0f, 160.0f / 255.0f, 160.0f / 255.0f,
                                               1.0f};
    static constexpr Engine::Color ColorStarActive{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Engine::Color ColorStarNotActive{65.0f / 255.0f, 65.0f / 255.0f,
                                                      65.0f / 255.0f, 1.0f};

    MapLevel() = default;
    explicit MapLevel(const Parts& parts) : parts_(parts) {}
    MapLevel(const MapLevel&) = default;

    void SetLevelId(std::int32_t levelId);
    // Star k (from 1) is lit when the grade is at least k; 0 lights none.
    void SetLevelResult(LevelResultGrade resultGrade);
    // The button works exactly when the level is opened.
    void SetLevelOpenedState(bool isOpened);

    const Parts& GetParts() const { return parts_; }

private:
    Parts parts_;
};

} // namespace Vantor::Quiltor
