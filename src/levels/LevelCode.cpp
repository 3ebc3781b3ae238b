/*
 * Turns a level into a short text code and back. Encoding goes from level to compact JSON, to zlib
 * data, to a checksum put in front, to base64url behind the prefix; decoding undoes these steps in
 * reverse order. Each decoding step checks its input before the next one runs, so a player gets a
 * message about the first thing that is wrong. The level itself is checked last, by the parser for
 * level files.
 */
#include "levels/LevelCode.h"

#include "levels/LevelFile.h"

#include <nlohmann/json.hpp>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <vector>

namespace Vantor::Quiltor {

namespace {

// A character's place is its six-bit value, with '-' as 62 and '_' as 63. Encoder and decoder
// share this table; reordering it would make codes already passed on unreadable.
constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string Base64Url(const std::vector<unsigned char>& bytes) {
    std::string text;
    // The exact length without padding, rounded up: 4 bytes give (16 + 2) / 3 = 6 characters.
    text.reserve((bytes.size() * 4 + 2) / 3);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        std::uint32_t group = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (left > 1)
            group |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (left > 2)
            group |= bytes[i + 2];
        // A short last group yields only the characters that carry its bits: 1 byte gives 2, 2
        // bytes give 3. The unused low bits are zero.
        const std::size_t chars = left >= 3 ? 4 : left + 1;
        for (std::size_t c = 0; c < chars; ++c)
            text += Alphabet[(group >> (18 - 6 * c)) & 0x3f];
    }
    return text;
}

std::vector<unsigned char> FromBase64Url(std::string_view text) {
    std::array<int, 256> value{};
    value.fill(-1);
    for (int i = 0; i < 64; ++i)
        value[static_cast<unsigned char>(Alphabet[i])] = i;
    // One character over a multiple of four holds six bits, less than a byte, so no encoder output
    // has this length.
    if (text.size() % 4 == 1)
        throw LevelCodeError("level code: it is cut off (a length of " +
                             std::to_string(text.size()) + " letters cannot be whole)");
    std::vector<unsigned char> bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t group = 0;
    int bits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int v = value[static_cast<unsigned char>(text[i])];
        if (v < 0) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            const std::string shown = c >= 0x21 && c < 0x7f ? "'" + std::string(1, text[i]) + "'"
                                                            : "byte " + std::to_string(c);
            // The position counts from 1 and includes the prefix, so the first letter after "QL1-"
            // is letter 5. Spaces were removed beforehand and are not counted.
            throw LevelCodeError("level code: " + shown + " at letter " +
                                 std::to_string(LevelCodePrefix.size() + i + 1) +
                                 " is not part of a level code");
        }
        group = (group << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        // A byte is taken as soon as eight bits are waiting. Two characters bring 12 bits, of
        // which the upper 8 go out and 4 stay; bits left over at the end are dropped. Older bits
        // remain higher up in group, hence the mask.
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<unsigned char>((group >> bits) & 0xff));
        }
    }
    return bytes;
}

std::uint32_t Crc(const unsigned char* data, std::size_t size) {
    // The inner call with no data returns the starting value that zlib wants for a new checksum.
    return static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), data, static_cast<uInt>(size)));
}

std::vector<unsigned char> Pack(const std::string& text) {
    // The bound covers the worst case, as small inputs can grow when packed. compress2 then
    // overwrites size with the real length, to which the buffer is cut.
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::vector<unsigned char> packed(size);
    if (compress2(packed.data(), &size, reinterpret_cast<const Bytef*>(text.data()),
                  static_cast<uLong>(text.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw LevelCodeError("level code: the level cannot be packed");
    packed.resize(size);
    return packed;
}

// Unpacks at most LevelCodeMaxJsonBytes, in steps, so a code that claims to
// hold more is refused without the memory for it ever being asked for.
std::string Unpack(const unsigned char* data, std::size_t size) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw LevelCodeError("level code: cannot start unpacking");
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    std::string text;
    std::array<unsigned char, 16384> chunk{};
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = chunk.data();
        stream.avail_out = static_cast<uInt>(chunk.size());
        result = inflate(&stream, Z_NO_FLUSH);
        // Only the part of the chunk that was filled is taken. The limit is tested after every
        // chunk, so the text never exceeds it by more than 16384 bytes.
        text.append(reinterpret_cast<const char*>(chunk.data()), chunk.size() - stream.avail_out);
        if (text.size() > LevelCodeMaxJsonBytes) {
            inflateEnd(&stream);
            throw LevelCodeError("level code: it unpacks to more than " +
                                 std::to_string(LevelCodeMaxJsonBytes >> 20) +
                                 " MiB, more than any level");
        }
        // No progress with input left means the stream wants more than there is.
        if (result == Z_BUF_ERROR ||
            (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0))
            break;
    }
    // The stream must end exactly where the bytes end; data after it is a fault of its own.
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
    const bool trailing = result == Z_STREAM_END && stream.avail_in != 0;
    // Released before the throws below, since nothing frees the zlib state on leaving the
    // function.
    inflateEnd(&stream);
    if (trailing)
        throw LevelCodeError("level code: there is more after the packed level");
    if (!whole)
        throw LevelCodeError(result == Z_DATA_ERROR || result == Z_NEED_DICT
                                 ? "level code: the packed level is damaged"
                                 : "level code: the packed level is cut off");
    return text;
}

} // namespace

std::string EncodeLevelCode(const Level& level) {
    // Through the file format, so a code holds exactly what a level file does.
    const std::string json = nlohmann::json::parse(LevelToJson(level)).dump();
    return LevelCodeOfPacked(Pack(json));
}

std::string LevelCodeOfPacked(const std::vector<unsigned char>& packed) {
    const std::uint32_t crc = Crc(packed.data(), packed.size());
    // Taken over the packed bytes, not the JSON, so that decoding can test it before unpacking.
    // The highest byte comes first.
    std::vector<unsigned char> bytes{
        static_cast<unsigned char>(crc >> 24), static_cast<unsigned char>(crc >> 16),
        static_cast<unsigned char>(crc >> 8), static_cast<unsigned char>(crc)};
    bytes.insert(bytes.end(), packed.begin(), packed.end());
    return std::string(LevelCodePrefix) + Base64Url(bytes);
}

Level DecodeLevelCode(std::string_view code) {
    // Measured on the raw text, spaces included, before any copy is made.
    if (code.size() > LevelCodeMaxLength)
        throw LevelCodeError("level code: longer than " + std::to_string(LevelCodeMaxLength >> 20) +
                             " MiB, more than any level needs");
    std::string text;
    text.reserve(code.size());
    for (const char c : code)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
            text += c;
    if (text.empty())
        throw LevelCodeError("level code: it is empty");
    if (text.rfind(LevelCodePrefix, 0) != 0) {
        const auto dash = text.find('-');
        // Allows a version of up to two characters after "QL": "QL2-" has its dash at 3 and is
        // reported as version 2, not as a text that is no code at all.
        if (dash != std::string::npos && dash <= 4 && text.rfind("QL", 0) == 0)
            throw LevelCodeError("level code: version " + text.substr(2, dash - 2) +
                                 " is not known (this game reads " + std::string(LevelCodePrefix) +
                                 " codes)");
        throw LevelCodeError("level code: it does not start with " + std::string(LevelCodePrefix));
    }
    const std::vector<unsigned char> bytes =
        FromBase64Url(std::string_view(text).substr(LevelCodePrefix.size()));
    // Four checksum bytes and the two bytes of a zlib header are the least there can be.
    if (bytes.size() < 6)
        throw LevelCodeError("level code: it is too short to hold a level");
    // Each byte is widened to unsigned first; as a plain int, the top byte shifted by 24 could run
    // into the sign bit.
    const std::uint32_t stored = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                                 (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
    // Comes before unpacking, so a mistyped letter is reported as such and not as damaged zlib
    // data.
    if (Crc(bytes.data() + 4, bytes.size() - 4) != stored)
        throw LevelCodeError(
            "level code: its checksum does not match (a letter changed, or the code is cut off)");
    const std::string json = Unpack(bytes.data() + 4, bytes.size() - 4);
    return ParseLevel(json, "level code");
}

} // namespace Vantor::Quiltor
