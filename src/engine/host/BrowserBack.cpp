// Browser build only: the page's way to press the back key.
#ifdef __EMSCRIPTEN__

#include <SDL.h>
#include <emscripten.h>

// The page calls this for the browser's back gesture or button; the window
// host takes it as the phone's back button.
extern "C" EMSCRIPTEN_KEEPALIVE void quiltor_back() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    event.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
}

#endif
