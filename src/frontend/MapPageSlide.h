#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine {
class RectTransform;
} // namespace Engine

namespace Vantor::Quiltor {

class Map;

// Slides the map's grid of cards in from the side a new page comes from,
// instead of letting the page jump: the next page from the right, the
// previous one from the left. The cards work throughout.
class MapPageSlide final : public Engine::Component {
public:
    MapPageSlide(const Map& map, Engine::RectTransform& grid);

    static constexpr float Seconds = 0.22f;
    // Canvas units the grid starts away from its place.
    static constexpr float Distance = 700.0f;

    bool Sliding() const { return elapsed_ < Seconds; }

protected:
    void Start() override;
    void Update() override;

private:
    const Map& map_;
    Engine::RectTransform& grid_;
    Engine::Vector2 home_;
    std::int32_t shownPage_ = 0;
    float direction_ = 0.0f;
    float elapsed_ = Seconds;
};

} // namespace Vantor::Quiltor
