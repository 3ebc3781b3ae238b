#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
bool opened = false;
bool subsystemStarted = false;
float masterVolume = 1.0f;
constexpr int Channels = 32;

void ApplyVolume() {
    if (opened)
        Mix_MasterVolume(static_cast<int>(std::lround(masterVolume * MIX_MAX_VOLUME)));
}
} // namespace

bool AudioSystem::Open() {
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
    opened = true;
    ApplyVolume();
    return true;
}

void AudioSystem::Close() {
    if (opened) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        opened = false;
    }
    if (subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted = false;
    }
}

bool AudioSystem::IsOn() {
    return opened;
}

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    ApplyVolume();
}

float AudioSystem::MasterVolume() {
    return masterVolume;
}

} // namespace Engine
