#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

namespace Engine {

namespace {
// Guards opened and the volume: the opening thread sets them while the game
// may already set the volume.
std::mutex state;
bool opened = false;
bool subsystemStarted = false;
float masterVolume = 1.0f;
constexpr int Channels = 32;
#ifndef __EMSCRIPTEN__
// Started and joined on the caller's thread only.
std::thread opener;
#endif

// With the lock held.
void ApplyVolume() {
    if (opened)
        Mix_MasterVolume(static_cast<int>(std::lround(masterVolume * MIX_MAX_VOLUME)));
}

void FinishOpening() {
#ifndef __EMSCRIPTEN__
    if (opener.joinable())
        opener.join();
#endif
}

bool OpenNow() {
    if (opened)
        return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        subsystemStarted = true;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (subsystemStarted) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            subsystemStarted = false;
        }
        return false;
    }
    // Several sources sound at once; each takes a channel while it plays.
    Mix_AllocateChannels(Channels);
    const std::lock_guard lock(state);
    opened = true;
    ApplyVolume();
    return true;
}
} // namespace

bool AudioSystem::Open() {
    FinishOpening();
    return OpenNow();
}

void AudioSystem::OpenInBackground() {
    FinishOpening();
#ifdef __EMSCRIPTEN__
    OpenNow();
#else
    if (!opened)
        opener = std::thread([] { OpenNow(); });
#endif
}

void AudioSystem::Close() {
    FinishOpening();
    if (opened) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        const std::lock_guard lock(state);
        opened = false;
    }
    if (subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted = false;
    }
}

bool AudioSystem::IsOn() {
    FinishOpening();
    return opened;
}

void AudioSystem::SetMasterVolume(float volume) {
    const std::lock_guard lock(state);
    masterVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    ApplyVolume();
}

float AudioSystem::MasterVolume() {
    const std::lock_guard lock(state);
    return masterVolume;
}

} // namespace Engine
