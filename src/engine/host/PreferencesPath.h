#pragma once

#include <filesystem>

namespace Engine {

// The preferences file in the user's data folder (SDL_GetPrefPath), made if
// missing. Throws std::runtime_error when the platform gives no such folder.
std::filesystem::path DefaultPreferencesPath();

} // namespace Engine
