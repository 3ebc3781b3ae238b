#include "engine/ui/Utf8.h"

namespace Engine {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the sequence a lead byte starts, 0 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

} // namespace

void ForEachCodePoint(std::string_view text,
                      const std::function<void(std::string_view bytes, char32_t value)>& visit) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = SequenceLength(lead);
        bool whole = length > 0 && at + length <= text.size();
        char32_t value = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (std::size_t i = 1; whole && i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            whole = IsContinuation(next);
            value = (value << 6) | (next & 0x3F);
        }
        // Overlong three- and four-byte forms, surrogates and values past U+10FFFF.
        whole = whole &&
                !(length == 3 && (value < 0x800 || (value >= 0xD800 && value <= 0xDFFF))) &&
                !(length == 4 && (value < 0x10000 || value > 0x10FFFF));
        if (!whole) {
            ++at;
            continue;
        }
        visit(text.substr(at, length), value);
        at += length;
    }
}

std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    ForEachCodePoint(text, [&](std::string_view, char32_t) { ++count; });
    return count;
}

void PopBackCodePoint(std::string& text) {
    std::size_t at = text.size();
    while (at > 0 && IsContinuation(static_cast<unsigned char>(text[at - 1])))
        --at;
    // A lead byte starts the last code point; a text of continuation bytes alone
    // loses one byte.
    text.resize(at > 0 ? at - 1 : (text.empty() ? 0 : text.size() - 1));
}

} // namespace Engine
