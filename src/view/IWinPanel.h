#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "play/core/LevelResultGrade.h"

#include <memory>

namespace Engine {
class Texture2D;
}

namespace Vantor::Quiltor {

// The panel shown when a level is solved.
class IWinPanel {
public:
    virtual ~IWinPanel() = default;

    // Background of the board picture.
    virtual Engine::Color BackgroundColor() const = 0;
    // Screen pixels per canvas unit of the picture as the panel shows it: the
    // picture needs no more than that to look its best.
    virtual float PicturePixelsPerUnit() const { return 1.0f; }
    // Fills and opens the panel; `size` is the picture's size in canvas units,
    // which its texture may hold in fewer pixels.
    virtual void Show(float resultTime, LevelResultGrade resultGrade,
                      std::shared_ptr<Engine::Texture2D> screenTexture, Engine::Vector2 size,
                      bool showButtonNext) = 0;
    virtual void Hide() = 0;
};

} // namespace Vantor::Quiltor
