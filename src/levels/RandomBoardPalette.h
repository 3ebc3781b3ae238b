#pragma once

#include "engine/math/Color.h"

#include <array>
#include <string_view>
#include <vector>

namespace Vantor::Quiltor {

// Colours of generated boards, figure k taking entry (k - 1) mod size.
inline constexpr std::array<std::string_view, 8> RandomBoardPaletteTexts{
    "#FFACE4", "#0B7A75", "#ED217C", "#B0DB43", "#FCFC62", "#449DD1", "#D4E09B", "#AB87FF"};

// The texts read as HTML colours; a text that does not read is left out and
// the later ones move up.
std::vector<Engine::Color> ParsePalette(const std::string_view* texts, std::size_t count);
const std::vector<Engine::Color>& RandomBoardPalette();

} // namespace Vantor::Quiltor
