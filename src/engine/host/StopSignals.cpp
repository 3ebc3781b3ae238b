#include "engine/host/StopSignals.h"

#include <atomic>

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include <csignal>
#define QUILTOR_POSIX_SIGNALS 1
#endif

namespace Engine {

namespace {

std::atomic<int> received{0};
static_assert(std::atomic<int>::is_always_lock_free);

#ifdef QUILTOR_POSIX_SIGNALS
extern "C" void OnStopSignal(int signal) {
    received.store(signal);
}
#endif

} // namespace

void InstallStopSignals() {
#ifdef QUILTOR_POSIX_SIGNALS
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Reads and writes in progress finish; the loop looks at the flag each frame.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
#endif
}

int StopSignal() {
    return received.load();
}

void ClearStopSignal() {
    received.store(0);
}

} // namespace Engine
