/*
 * Turns hex colour text into floats. The length and the leading '#' are checked first, so the
 * digit loop can index pairs without running past the end.
 */
#include "engine/math/HtmlColor.h"

namespace Engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<Color> ParseHtmlColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9)
        return std::nullopt;
    if (text[0] != '#')
        return std::nullopt;
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // Seven characters give 3 pairs, leaving the preset alpha of 1; nine give 4. In "#FF8000"
    // green is 8 * 16 + 0 = 128, about 0.502.
    const std::size_t count = (text.size() - 1) / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const int high = HexDigit(text[1 + 2 * i]);
        const int low = HexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0)
            return std::nullopt;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

} // namespace Engine
