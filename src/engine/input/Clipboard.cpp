/*
 * Routes copy and paste to SDL's clipboard while its video system runs, and to a string kept in
 * this process otherwise.
 */
#include "engine/input/Clipboard.h"

#include <SDL.h>

namespace Engine {

namespace {

std::string& OwnClipboard() {
    static std::string text;
    return text;
}

// SDL's clipboard belongs to its video system.
bool SystemClipboard() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

} // namespace

std::string ClipboardText() {
    if (!SystemClipboard())
        return OwnClipboard();
    char* text = SDL_GetClipboardText();
    std::string copy = text != nullptr ? text : "";
    SDL_free(text);
    return copy;
}

bool SetClipboardText(const std::string& text) {
    // Stored first, so the text is kept even when SDL refuses it.
    OwnClipboard() = text;
    return !SystemClipboard() || SDL_SetClipboardText(text.c_str()) == 0;
}

} // namespace Engine
