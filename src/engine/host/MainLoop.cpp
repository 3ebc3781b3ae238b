#include "engine/host/MainLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <exception>
#include <iostream>
#endif

namespace Engine {

#ifdef __EMSCRIPTEN__

namespace {

void EndLoop(std::function<bool()>* frame) {
    emscripten_cancel_main_loop();
    delete frame;
    // The page shows that the game is over instead of a frozen picture.
    EM_ASM({
        if (Module.quiltorEnded)
            Module.quiltorEnded();
    });
}

void BrowserFrame(void* argument) {
    auto* frame = static_cast<std::function<bool()>*>(argument);
    bool more = false;
    try {
        more = (*frame)();
    } catch (const std::exception& e) {
        std::cerr << "quiltor: " << e.what() << "\n";
    }
    if (!more) {
        EndLoop(frame);
        return;
    }
    static bool first = true;
    if (first) {
        first = false;
        // The page takes its loading screen down once there is a picture.
        EM_ASM({
            if (Module.quiltorFirstFrame)
                Module.quiltorFirstFrame();
        });
    }
}

} // namespace

void RunMainLoop(std::function<bool()> frame) {
    EM_ASM({ Module.quiltorLooping = true; });
    // Frames at the display's rate (requestAnimationFrame); returns at once.
    emscripten_set_main_loop_arg(BrowserFrame, new std::function<bool()>(std::move(frame)), 0, 0);
}

#else

void RunMainLoop(std::function<bool()> frame) {
    while (frame()) {
    }
}

#endif

} // namespace Engine
