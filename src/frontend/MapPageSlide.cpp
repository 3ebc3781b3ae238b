/*
 * Watches the map's page number each frame and, on a change, offsets the grid and eases it back to
 * the position recorded at start.
 */
#include "frontend/MapPageSlide.h"

#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "frontend/Map.h"

namespace Vantor::Quiltor {

MapPageSlide::MapPageSlide(const Map& map, Engine::RectTransform& grid) : map_(map), grid_(grid) {}

void MapPageSlide::Start() {
    home_ = grid_.AnchoredPosition();
    shownPage_ = map_.Page();
}

void MapPageSlide::Update() {
    // A change during a slide restarts it from the full distance.
    if (map_.Page() != shownPage_) {
        direction_ = map_.Page() > shownPage_ ? 1.0f : -1.0f;
        shownPage_ = map_.Page();
        elapsed_ = 0.0f;
    } else if (Sliding()) {
        elapsed_ += GetTime().DeltaTime();
    } else {
        return;
    }
    // Clamped to 0 so the last step lands exactly on home_. Halfway, t is 0.5 and the offset 700 *
    // 0.125 = 87.5.
    const float t = elapsed_ < Seconds ? 1.0f - elapsed_ / Seconds : 0.0f;
    // Ease out: fast at first, settling into place.
    grid_.SetAnchoredPosition({home_.x + direction_ * Distance * t * t * t, home_.y});
}

} // namespace Vantor::Quiltor
