/*
 * Refuses a size that the renderer could not hold in one texture. The overload taking a renderer
 * asks SDL for its limits and passes them on to the other, which decides and words the error.
 */
#include "engine/render/RendererLimits.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace Engine {

void CheckTargetSize(const SDL_RendererInfo& info, int width, int height) {
    // A size equal to the limit passes: with a limit of 4096, 4096 is accepted and 4097 throws.
    const bool wide = info.max_texture_width > 0 && width > info.max_texture_width;
    const bool tall = info.max_texture_height > 0 && height > info.max_texture_height;
    if (!wide && !tall)
        return;
    const auto most = [](int limit) {
        return limit > 0 ? std::to_string(limit) : std::string("any");
    };
    throw std::invalid_argument("size " + std::to_string(width) + "x" + std::to_string(height) +
                                " is larger than the " + (info.name ? info.name : "SDL") +
                                " renderer can draw (at most " + most(info.max_texture_width) +
                                "x" + most(info.max_texture_height) + ")");
}

void CheckTargetSize(SDL_Renderer* renderer, int width, int height) {
    SDL_RendererInfo info{};
    // If SDL cannot report the limits, the size passes unchecked.
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        CheckTargetSize(info, width, height);
}

} // namespace Engine
