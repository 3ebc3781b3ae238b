#include "engine/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

namespace Engine {

std::string WritePng(SDL_Surface* surface, const std::filesystem::path& path) {
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    SDL_RWops* file = SDL_RWFromFile(path.string().c_str(), "wb");
    if (file == nullptr)
        return SDL_GetError();
    // IMG_SavePNG closes the file itself and drops what closing says; what is
    // still buffered is only written, or refused, then.
    if (IMG_SavePNG_RW(surface, file, 0) != 0) {
        const std::string error = IMG_GetError();
        SDL_RWclose(file);
        return error;
    }
    if (SDL_RWclose(file) != 0)
        return SDL_GetError();
    return {};
}

} // namespace Engine
