#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Button;
class Image;
class Node;
class RectTransform;
class Text;
class Texture2D;
} // namespace Engine

namespace Vantor::Quiltor::Ui {

// Small builders for the scenes' user interface, in canvas units.
struct Box {
    Engine::Vector2 anchorMin{0.5f, 0.5f};
    Engine::Vector2 anchorMax{0.5f, 0.5f};
    Engine::Vector2 pivot{0.5f, 0.5f};
    Engine::Vector2 size{100.0f, 100.0f};
    Engine::Vector2 position{0.0f, 0.0f};
};

Engine::Node& Panel(Engine::Node& parent, const std::string& name, const Box& box);
Engine::Image& Fill(Engine::Node& node, Engine::Color color, float cornerRadius = 0.0f);
Engine::Text& Label(Engine::Node& parent, const std::string& name, const std::string& text,
                    float fontSize, Engine::Color color, const Box& box);
// A rounded button with a centred label; `onClick` runs on each click.
Engine::Button& TextButton(Engine::Node& parent, const std::string& name, const std::string& label,
                           const Box& box, Engine::Color face, Engine::Color ink,
                           std::function<void()> onClick, float fontSize = 56.0f);
// A five-pointed white star with soft edges, to be tinted by an image; one
// texture a size, shared by all that ask.
std::shared_ptr<Engine::Texture2D> StarTexture(int size);

// Canvas units of the smallest control: the 1080-unit-wide canvas shows it 40
// pixels wide on a 360-pixel-wide phone, and larger on anything larger.
inline constexpr float MinTouchTarget = 120.0f;

// The scenes' palette.
inline constexpr Engine::Color Ink{0.17f, 0.19f, 0.25f, 1.0f};
inline constexpr Engine::Color Paper{0.98f, 0.97f, 0.95f, 1.0f};
inline constexpr Engine::Color ButtonFace{1.0f, 1.0f, 1.0f, 0.93f};
inline constexpr Engine::Color Accent{0.27f, 0.68f, 0.49f, 1.0f};
inline constexpr Engine::Color Gold{1.0f, 0.76f, 0.22f, 1.0f};
inline constexpr Engine::Color Dim{0.0f, 0.0f, 0.0f, 0.6f};
// Secondary text on paper, the grade's word on paper, and text on the top bar.
inline constexpr Engine::Color MutedInk{0.35f, 0.37f, 0.45f, 1.0f};
inline constexpr Engine::Color GradeInk{0.62f, 0.42f, 0.02f, 1.0f};
inline constexpr Engine::Color BarInk{0.82f, 0.84f, 0.9f, 1.0f};

} // namespace Vantor::Quiltor::Ui
