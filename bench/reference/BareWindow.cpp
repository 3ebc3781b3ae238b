// The bare SDL program the game's window start is measured against: a window of
// the game's default size, a renderer made the same way, one cleared frame
// presented, and out. `BareWindow [FRAMES] [drawn]` presents that many frames;
// with `drawn` each frame also shows what any drawing program has the renderer
// do: a blended, smoothly scaled texture at a few sizes and blended rectangles.
// On a software GL driver that first drawing costs a shader compile and memory
// of the driver's own, which the cleared frame never asks for.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

SDL_Texture* MakeDisc(SDL_Renderer* renderer, int size) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size, size);
    if (texture == nullptr)
        return nullptr;
    std::vector<Uint8> pixels(static_cast<std::size_t>(size) * size * 4, 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int dx = 2 * x + 1 - size;
            const int dy = 2 * y + 1 - size;
            pixels[(static_cast<std::size_t>(y) * size + x) * 4 + 3] =
                dx * dx + dy * dy <= size * size ? 255 : 0;
        }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), size * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

} // namespace

int main(int argc, char* argv[]) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 1;
    const bool drawn = argc > 2 && std::strcmp(argv[2], "drawn") == 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return 2;
    SDL_Window* window =
        SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr)
        return 2;
    SDL_Renderer* renderer = SDL_CreateRenderer(
        window, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr)
        return 2;
    SDL_Texture* disc = drawn ? MakeDisc(renderer, 256) : nullptr;
    for (int i = 0; i < frames; ++i) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 30, 30, 60, 255);
        SDL_RenderClear(renderer);
        if (disc != nullptr) {
            for (const int size : {400, 160, 48}) {
                const SDL_FRect where{40.0f + size / 4, 60.0f + size, static_cast<float>(size),
                                      static_cast<float>(size)};
                SDL_SetTextureColorMod(disc, 250, 220, 120);
                SDL_RenderCopyF(renderer, disc, nullptr, &where);
            }
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, 255, 255, 255, 120);
            const SDL_FRect bar{20.0f, 800.0f, 500.0f, 90.0f};
            SDL_RenderFillRectF(renderer, &bar);
        }
        SDL_RenderPresent(renderer);
    }
    if (disc != nullptr)
        SDL_DestroyTexture(disc);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
