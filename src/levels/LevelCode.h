#pragma once

#include "levels/Level.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor::Quiltor {

// A level code that cannot be used; what() is one line naming the fault.
class LevelCodeError : public std::runtime_error {
public:
    explicit LevelCodeError(const std::string& line) : std::runtime_error(line) {}
};

// A level as a short text to pass on: "QL1-" followed by base64url (no
// padding) of a 4-byte CRC-32 (big end first) of what follows, then the level's
// compact JSON packed by zlib. The prefix carries the version of the format.
inline constexpr std::string_view LevelCodePrefix = "QL1-";
// The unpacked JSON may be no larger than a level file: a hostile code cannot
// make the game unpack gigabytes.
inline constexpr std::size_t LevelCodeMaxJsonBytes = std::size_t{1} << 20;
// Longer codes are refused before anything is decoded.
inline constexpr std::size_t LevelCodeMaxLength = std::size_t{1} << 20;

std::string EncodeLevelCode(const Level& level);
// The code around bytes packed already, checksum and prefix added; for tests
// that need codes no level makes.
std::string LevelCodeOfPacked(const std::vector<unsigned char>& packed);
// The level in the code, checked like a level file. Spaces and line breaks
// around and inside the code are ignored, since a code pasted from a message
// often has them. Throws LevelCodeError for a damaged code and LevelFileError
// (naming the source "level code") for a level that breaks the format.
Level DecodeLevelCode(std::string_view code);

} // namespace Vantor::Quiltor
