#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// Sounds playing at once, summed into the device's buffer. Every sound is in
// one format, MixFormat below, so mixing is adding (clipped) at a volume. Not
// locked: the sound device holds its lock around every call while it runs.
class Mixer {
public:
    // 16-bit signed native-endian samples, two channels, 44100 frames a second.
    static constexpr int Frequency = 44100;
    static constexpr int Channels = 2;
    // SDL's full volume.
    static constexpr int FullVolume = 128;

    explicit Mixer(int voices = 32);

    // Starts the sound from its beginning: again on `voice` when that voice
    // still plays the same sound, else on a free voice (more are added when all
    // are busy). Returns the voice. `sound` identifies the sound for Playing and
    // Forget; the bytes must live until it ends, is stopped or forgotten.
    int Play(const void* sound, const std::uint8_t* bytes, std::uint32_t length, int voice = -1);
    void Stop(int voice);
    bool Playing(int voice, const void* sound) const;
    // Stops every voice that plays the sound (before its bytes go).
    void Forget(const void* sound);
    void StopAll();
    int Voices() const { return static_cast<int>(voices_.size()); }

    // Fills `length` bytes with the voices' next samples at `volume`
    // (0..FullVolume), silence where none plays; a voice whose sound ends is free.
    void Mix(std::uint8_t* stream, int length, int volume);

private:
    struct Voice {
        const void* sound = nullptr;
        const std::uint8_t* bytes = nullptr;
        std::uint32_t length = 0;
        std::uint32_t position = 0;
    };
    std::vector<Voice> voices_;
};

} // namespace Engine
