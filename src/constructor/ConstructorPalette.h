#pragma once

#include "engine/math/Color.h"

#include <array>

namespace Vantor::Quiltor::ConstructorPalette {

// Colours the author picks figures from: bright, far enough apart to tell
// neighbouring figures by, and none as dark as the backgrounds.
inline constexpr std::array<Engine::Color, 12> Figures{{
    {0.902f, 0.224f, 0.275f, 1.0f}, // red
    {0.957f, 0.549f, 0.024f, 1.0f}, // orange
    {1.000f, 0.792f, 0.227f, 1.0f}, // yellow
    {0.541f, 0.788f, 0.149f, 1.0f}, // green
    {0.165f, 0.616f, 0.561f, 1.0f}, // teal
    {0.098f, 0.510f, 0.769f, 1.0f}, // blue
    {0.416f, 0.298f, 0.576f, 1.0f}, // violet
    {0.953f, 0.447f, 0.714f, 1.0f}, // pink
    {0.545f, 0.353f, 0.235f, 1.0f}, // brown
    {0.655f, 0.780f, 0.906f, 1.0f}, // sky
    {0.871f, 0.859f, 0.824f, 1.0f}, // stone
    {0.580f, 0.878f, 0.757f, 1.0f}, // mint
}};

inline constexpr std::array<Engine::Color, 6> Backgrounds{{
    {0.19607843f, 0.19607843f, 0.19607843f, 1.0f}, // the level default
    {0.063f, 0.000f, 0.169f, 1.0f},
    {0.075f, 0.165f, 0.208f, 1.0f},
    {0.169f, 0.129f, 0.094f, 1.0f},
    {0.094f, 0.176f, 0.114f, 1.0f},
    {0.882f, 0.867f, 0.835f, 1.0f},
}};

inline constexpr std::array<Engine::Color, 5> WinFills{{
    {1.0f, 1.0f, 1.0f, 1.0f}, // the level default
    {1.0f, 0.945f, 0.659f, 1.0f},
    {1.0f, 0.945f, 0.902f, 1.0f},
    {0.847f, 0.953f, 0.863f, 1.0f},
    {0.878f, 0.910f, 1.0f, 1.0f},
}};

} // namespace Vantor::Quiltor::ConstructorPalette
