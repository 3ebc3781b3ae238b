#pragma once

#include <string_view>

struct SDL_Renderer;

namespace Engine {

// Whether a GL driver that names itself so rasterises on the CPU (Mesa's
// llvmpipe, softpipe and swrast, Windows' basic render driver): there SDL's
// own software renderer draws the same frames with less memory and work.
bool IsSoftwareRasteriser(std::string_view glRendererName);

// Whether the renderer draws through GL on such a driver. Asks the renderer's
// GL context, so call it right after the renderer is made.
bool DrawsThroughSoftwareGl(SDL_Renderer* renderer);

} // namespace Engine
