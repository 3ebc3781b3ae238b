#include "engine/host/PreferencesPath.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace Engine {

std::filesystem::path DefaultPreferencesPath() {
    char* folder = SDL_GetPrefPath("Vantor", "Quiltor");
    if (folder == nullptr)
        throw std::runtime_error(std::string("No user data folder for the preferences: ") +
                                 SDL_GetError());
    std::filesystem::path path = std::filesystem::path(folder) / "preferences.sqlite";
    SDL_free(folder);
    return path;
}

} // namespace Engine
