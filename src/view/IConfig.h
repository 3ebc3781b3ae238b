#pragma once

namespace Engine {
class Node;
class RectTransform;
class CanvasScaler;
class Text;
} // namespace Engine

namespace Vantor::Quiltor {

// The scene objects of the play scene that views and the controller draw into.
// The scene owns them all; these are plain references.
class IConfig {
public:
    virtual ~IConfig() = default;

    // Parent of the board's cell pictures.
    virtual Engine::Node* BackgroundContainer() const = 0;
    // Parent of the pool's handle zones.
    virtual Engine::Node* FigureHandlerContainer() const = 0;
    // The rectangle the board is fitted into and pictured from.
    virtual Engine::RectTransform* GameboardViewRect() const = 0;
    // Parent of the figures' pictures.
    virtual Engine::Node* FiguresContainer() const = 0;
    virtual Engine::CanvasScaler* CanvasScaler() const = 0;
    // Hidden while the board fills after a solve.
    virtual Engine::Node* ButtonSettings() const = 0;
    virtual Engine::Text* TimerText() const = 0;
};

} // namespace Vantor::Quiltor
