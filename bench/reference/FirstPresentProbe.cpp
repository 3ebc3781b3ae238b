// Preloaded into a program (LD_PRELOAD) to tell when its first frame reached the
// screen: the first return from SDL_RenderPresent writes the wall clock, in
// nanoseconds since the epoch, to the file named by QUILTOR_FIRST_PRESENT_FILE.
// The game and the bare window program are timed by the same hook, so the
// start-up to the first frame compares without the cost of closing down.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

// Only passed through: the hook needs nothing of SDL but the name it stands in for.
struct SDL_Renderer;

namespace {
using Present = void (*)(SDL_Renderer*);
// Plain globals: presenting happens on one thread, and a guarded static would
// bring the C++ runtime into a bare C program.
Present real = nullptr;
bool told = false;
} // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    if (real == nullptr)
        real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (real != nullptr)
        real(renderer);
    if (told)
        return;
    told = true;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (const char* file = std::getenv("QUILTOR_FIRST_PRESENT_FILE")) {
        if (std::FILE* out = std::fopen(file, "w")) {
            std::fprintf(out, "%lld\n",
                         static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fclose(out);
        }
    }
}
