#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace Engine {

namespace {
// Guards opened and the volume: the opening thread sets them while the game
// may already set the volume.
std::mutex state;
bool opened = false;
bool subsystemStarted = false;
float masterVolume = 1.0f;
constexpr int Channels = 32;
// Started and waited for on the caller's thread only. An SDL thread, so that
// SDL's per-thread data (its error text) goes with it.
SDL_Thread* opener = nullptr;

// With the lock held.
void ApplyVolume() {
    if (opened)
        Mix_MasterVolume(static_cast<int>(std::lround(masterVolume * MIX_MAX_VOLUME)));
}

void FinishOpening() {
    if (opener != nullptr) {
        SDL_WaitThread(opener, nullptr);
        opener = nullptr;
    }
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
    if (opened)
        return;
#ifndef __EMSCRIPTEN__
    opener = SDL_CreateThread([](void*) { return OpenNow() ? 1 : 0; }, "Sound device", nullptr);
#endif
    // No thread (or none to be had): open at once.
    if (opener == nullptr)
        OpenNow();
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
