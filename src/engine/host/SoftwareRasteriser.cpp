/*
 * Matches GL driver names against a list of lower-case words, and gets that name from a live SDL
 * renderer. A renderer that cannot be asked, or gives no name, yields false and so counts as not
 * software.
 */
#include "engine/host/SoftwareRasteriser.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace Engine {

bool IsSoftwareRasteriser(std::string_view glRendererName) {
    std::string name(glRendererName);
    // The listed words are lower case, so "LLVMPIPE" matches only once folded. Taking unsigned
    // char keeps bytes above 127 within what tolower accepts.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Also found inside layered names, e.g. "zink (llvmpipe (LLVM 15.0.6, 256 bits))".
    static constexpr std::array<std::string_view, 5> kSoftware = {
        "llvmpipe", "softpipe", "swrast", "software rasterizer", "basic render driver"};
    return std::any_of(kSoftware.begin(), kSoftware.end(), [&name](std::string_view word) {
        return name.find(word) != std::string::npos;
    });
}

bool DrawsThroughSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // The six-letter prefix takes in "opengl", "opengles" and "opengles2".
    if (SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::string_view(info.name).substr(0, 6) != "opengl")
        return false;
    using GetString = const GLubyte*(GLAPIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr)
        return false;
    const GLubyte* name = getString(GL_RENDERER);
    return name != nullptr && IsSoftwareRasteriser(reinterpret_cast<const char*>(name));
}

} // namespace Engine
