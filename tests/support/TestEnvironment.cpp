// Every suite runs without a display or a sound card, whether CTest starts it
// or a developer runs the program by hand; an explicit setting still wins.
#include <cstdlib>

namespace {
const bool environmentReady = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
} // namespace
