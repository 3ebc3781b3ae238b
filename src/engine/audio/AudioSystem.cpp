#include "engine/audio/AudioSystem.h"

#include "engine/audio/Mixer.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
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
// What the device's thread mixes at, 0..Mixer::FullVolume.
std::atomic<int> mixVolume{Mixer::FullVolume};
SDL_AudioDeviceID device = 0;
// Never destroyed: a device left open at exit keeps calling back into it while
// the program's statics go.
Mixer& mixer = *new Mixer();
// Started and waited for on the caller's thread only. An SDL thread, so that
// SDL's per-thread data (its error text) goes with it.
SDL_Thread* opener = nullptr;

void MixCallback(void*, Uint8* stream, int length) {
    mixer.Mix(stream, length, mixVolume.load());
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
    // Exactly the mixer's format: SDL converts to the device's own if it differs.
    SDL_AudioSpec wanted{};
    wanted.freq = Mixer::Frequency;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = Mixer::Channels;
    wanted.samples = 1024;
    wanted.callback = MixCallback;
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        if (subsystemStarted) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            subsystemStarted = false;
        }
        return false;
    }
    SDL_PauseAudioDevice(device, 0);
    const std::lock_guard lock(state);
    opened = true;
    return true;
}

// Holds the device's lock (its thread mixes under it) while the mixer is used.
struct DeviceLock {
    DeviceLock() {
        if (device != 0)
            SDL_LockAudioDevice(device);
    }
    ~DeviceLock() {
        if (device != 0)
            SDL_UnlockAudioDevice(device);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;
};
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
        SDL_CloseAudioDevice(device);
        device = 0;
        mixer.StopAll();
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
    mixVolume = static_cast<int>(std::lround(masterVolume * Mixer::FullVolume));
}

float AudioSystem::MasterVolume() {
    const std::lock_guard lock(state);
    return masterVolume;
}

int AudioSystem::MixVolume() {
    return mixVolume.load();
}

int AudioSystem::Play(const void* sound, const std::uint8_t* bytes, std::uint32_t length,
                      int voice) {
    if (!IsOn())
        return -1;
    const DeviceLock lock;
    return mixer.Play(sound, bytes, length, voice);
}

void AudioSystem::Stop(int voice) {
    if (!IsOn())
        return;
    const DeviceLock lock;
    mixer.Stop(voice);
}

bool AudioSystem::Playing(int voice, const void* sound) {
    if (!IsOn())
        return false;
    const DeviceLock lock;
    return mixer.Playing(voice, sound);
}

void AudioSystem::Forget(const void* sound) {
    FinishOpening();
    const DeviceLock lock;
    mixer.Forget(sound);
}

} // namespace Engine
