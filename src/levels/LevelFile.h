#pragma once

#include "levels/Level.h"

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor::Quiltor {

// A level file that cannot be used. what() is one line: the file, the field as a
// JSON pointer (such as /LevelCells/12/X) and the fault.
class LevelFileError : public std::runtime_error {
public:
    explicit LevelFileError(const std::string& line) : std::runtime_error(line) {}
};

// Level files are JSON objects with the fields of Level under their own names,
// colours as {"r","g","b","a"} and cells as {"X","Y","Mode","FigureIndex"}.
// `source` names the text in messages, normally the file's path.

// Every fault of a level text, one line each; empty when the level is sound.
std::vector<std::string> CheckLevel(std::string_view text, const std::string& source);
// The level in the text; throws LevelFileError with the first fault.
Level ParseLevel(std::string_view text, const std::string& source);

std::vector<std::string> CheckLevelFile(const std::filesystem::path& path);
Level ReadLevelFile(const std::filesystem::path& path);

// The file text of a level, fields in their documented order, one cell per line.
std::string LevelToJson(const Level& level);
// Writes atomically: a reader sees the old file or the new one, never a part.
void WriteLevelFile(const std::filesystem::path& path, const Level& level);

// A level file of the largest board is some tens of KB; the level list less.
constexpr std::size_t LevelFileMaxBytes = std::size_t{1} << 20;

// Reads a whole regular file of at most maxBytes; throws LevelFileError naming
// the file when it cannot (a folder, a FIFO, a device, a larger file).
std::string ReadTextFile(const std::filesystem::path& path,
                         std::size_t maxBytes = LevelFileMaxBytes);
// Temporary file in the same folder, flushed to disk, then renamed over the
// target. Throws std::runtime_error naming the file on failure, leaving the old
// file as it was.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

} // namespace Vantor::Quiltor
