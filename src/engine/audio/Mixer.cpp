/*
 * Keeps a table of voices, each a pointer into a sound's bytes and a read position, and adds them
 * into the device's buffer. A null sound marks a free voice, which Play claims and Stop, Forget or
 * the end of the sound gives back.
 */
#include "engine/audio/Mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace Engine {

Mixer::Mixer(int voices) : voices_(static_cast<std::size_t>(std::max(1, voices))) {}

int Mixer::Play(const void* sound, const std::uint8_t* bytes, std::uint32_t length, int voice) {
    // The default voice of -1 fails this test, so a new sound goes on to look for a free voice.
    if (!Playing(voice, sound)) {
        const auto free = std::find_if(voices_.begin(), voices_.end(),
                                       [](const Voice& v) { return v.sound == nullptr; });
        if (free != voices_.end()) {
            voice = static_cast<int>(free - voices_.begin());
        } else {
            // Every voice busy: add more rather than cut another sound off.
            voice = Voices();
            // The old size is the first new index: with 32 voices busy, the sound takes voice 32
            // and the table grows to 64. Earlier numbers stay valid.
            voices_.resize(voices_.size() * 2);
        }
    }
    voices_[static_cast<std::size_t>(voice)] = Voice{sound, bytes, length, 0};
    return voice;
}

void Mixer::Stop(int voice) {
    if (voice >= 0 && voice < Voices())
        voices_[static_cast<std::size_t>(voice)] = Voice{};
}

bool Mixer::Playing(int voice, const void* sound) const {
    return voice >= 0 && voice < Voices() && sound != nullptr &&
           voices_[static_cast<std::size_t>(voice)].sound == sound;
}

void Mixer::Forget(const void* sound) {
    for (auto& voice : voices_)
        if (voice.sound == sound)
            voice = Voice{};
}

void Mixer::StopAll() {
    std::fill(voices_.begin(), voices_.end(), Voice{});
}

void Mixer::Mix(std::uint8_t* stream, int length, int volume) {
    // SDL_MixAudioFormat adds to what the buffer holds, so it has to start as silence.
    std::memset(stream, 0, static_cast<std::size_t>(std::max(0, length)));
    volume = std::clamp(volume, 0, FullVolume);
    for (auto& voice : voices_) {
        if (voice.sound == nullptr)
            continue;
        const std::uint32_t left = voice.length - voice.position;
        // With 1000 bytes left and 4096 asked for, only 1000 are mixed, and the voice is freed
        // below.
        const std::uint32_t count = std::min(left, static_cast<std::uint32_t>(std::max(0, length)));
        SDL_MixAudioFormat(stream, voice.bytes + voice.position, AUDIO_S16SYS, count, volume);
        voice.position += count;
        if (voice.position >= voice.length)
            voice = Voice{};
    }
}

} // namespace Engine
