#include "engine/host/PreferencesPath.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Engine {

std::filesystem::path DefaultPreferencesPath() {
#ifndef _WIN32
    // An empty XDG_DATA_HOME means unset; SDL would take it as "" and put the
    // store at the root of the file system.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME");
        dataHome != nullptr && *dataHome == '\0')
        unsetenv("XDG_DATA_HOME");
#endif
    char* folder = SDL_GetPrefPath("Vantor", "Quiltor");
    if (folder == nullptr)
        throw std::runtime_error(std::string("No user data folder for the preferences: ") +
                                 SDL_GetError());
    std::filesystem::path path = std::filesystem::path(folder) / "preferences.sqlite";
    SDL_free(folder);
    return path;
}

} // namespace Engine
