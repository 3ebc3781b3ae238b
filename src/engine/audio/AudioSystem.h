#pragma once

#include <cstdint>

namespace Engine {

// The sound device and its mixer. Hosts open it at start; when no audio device
// exists (a server, SDL_AUDIODRIVER=dummy without output, a failed open) sound
// is simply off: clips load as silent and playing does nothing.
class AudioSystem {
public:
    // Tries to open the device; returns whether sound is on. Never throws.
    static bool Open();
    // Opens the device on a thread of its own: finding a sound server or a
    // driver's devices (and giving up when there are none) can take a tenth of
    // a second that the first frame need not wait for. Open, IsOn and Close
    // wait for it to finish; the master volume can be set meanwhile. Call it
    // after SDL's video is started and before anything else of SDL's is
    // started or stopped until the opening is over. In a browser it opens at once.
    static void OpenInBackground();
    static void Close();
    static bool IsOn();

    // 0.0 (silent) .. 1.0 (full), clamped; kept even while sound is off.
    static void SetMasterVolume(float volume);
    static float MasterVolume();
    // The master volume as the mixer applies it, 0..128.
    static int MixVolume();

    // For clips and sources: the mixer's voices (see Mixer), each call under the
    // device's lock; nothing plays while sound is off (Play returns -1).
    static int Play(const void* sound, const std::uint8_t* bytes, std::uint32_t length, int voice);
    static void Stop(int voice);
    static bool Playing(int voice, const void* sound);
    static void Forget(const void* sound);
};

} // namespace Engine
