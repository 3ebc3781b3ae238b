#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace Engine {

// The whole text of a regular file of at most maxBytes. Anything else is refused
// at once, without waiting on it or reading it to the end: a folder, a FIFO, a
// device such as /dev/zero, a larger file. Symlinks are followed.
// Throws std::runtime_error "<path>: cannot be read: <why>".
std::string ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

} // namespace Engine
