#pragma once

struct SDL_Renderer;
struct SDL_RendererInfo;

namespace Engine {

// A screen or picture must fit the largest texture the renderer takes: the
// board picture and render targets are made at screen size. SDL reports 0 for
// a renderer with no limit of its own (the software one).
// Throws std::invalid_argument "size WxH is larger than the NAME renderer can
// draw (at most MWxMH)".
void CheckTargetSize(const SDL_RendererInfo& info, int width, int height);
void CheckTargetSize(SDL_Renderer* renderer, int width, int height);

} // namespace Engine
