#pragma once

#include <filesystem>
#include <string>

struct SDL_Surface;

namespace Engine {

// Writes the surface as a PNG file, making its folder as needed. A picture that
// does not reach the file whole (a full disk, /dev/full) is an error too, not
// only one that cannot be started. Returns SDL_image's or SDL's reason on
// failure, an empty text on success.
std::string WritePng(SDL_Surface* surface, const std::filesystem::path& path);

} // namespace Engine
