#pragma once

#include "engine/math/Color.h"

#include <optional>
#include <string_view>

namespace Engine {

// Reads "#RRGGBB" (alpha 1) or "#RRGGBBAA", hex digits of either case, each
// channel the byte's value / 255. Anything else is refused with nullopt.
std::optional<Color> ParseHtmlColor(std::string_view text);

} // namespace Engine
