#pragma once

namespace Engine {

// The mixer device. Hosts open it at start; when no audio device exists (a
// server, SDL_AUDIODRIVER=dummy without output, a failed open) sound is simply
// off: clips load as silent and playing does nothing.
class AudioSystem {
public:
    // Tries to open the device; returns whether sound is on. Never throws.
    static bool Open();
    static void Close();
    static bool IsOn();

    // 0.0 (silent) .. 1.0 (full), clamped; kept even while sound is off.
    static void SetMasterVolume(float volume);
    static float MasterVolume();
};

} // namespace Engine
