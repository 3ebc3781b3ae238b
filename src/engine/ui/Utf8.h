#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

// Calls `visit` with each code point of a UTF-8 text: its bytes and its value.
// Malformed bytes (a stray continuation, a cut sequence, an overlong form) are
// skipped one at a time.
void ForEachCodePoint(std::string_view text,
                      const std::function<void(std::string_view bytes, char32_t value)>& visit);

// Code points in a UTF-8 text.
std::size_t CodePointCount(std::string_view text);

// Removes the last code point, all of its bytes; nothing for an empty text.
void PopBackCodePoint(std::string& text);

} // namespace Engine
