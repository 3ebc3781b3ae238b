/*
 * Loads a WAV file through SDL into samples the mixer can add up directly. Load checks the file
 * first and decodes it only while sound is on; otherwise the clip stays empty. The mixer reads the
 * clip's own bytes, so the destructor withdraws them from it.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// The WAV file's samples in the mixer's format; throws naming the file.
std::vector<std::uint8_t> ReadWav(const std::filesystem::path& path) {
    SDL_AudioSpec source{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.string().c_str(), &source, &data, &length) == nullptr)
        throw std::runtime_error("Sound " + path.string() + ": " + SDL_GetError());
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, AUDIO_S16SYS,
                          Mixer::Channels, Mixer::Frequency) < 0) {
        SDL_FreeWAV(data);
        throw std::runtime_error("Sound " + path.string() + ": " + SDL_GetError());
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate size: 1000
    // bytes with a len_mult of 4 take 4000. The resize below then trims it to the converted
    // length.
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(length) *
                                      static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::copy_n(data, length, samples.begin());
    SDL_FreeWAV(data);
    if (cvt.needed) {
        cvt.buf = samples.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) < 0)
            throw std::runtime_error("Sound " + path.string() + ": " + SDL_GetError());
        samples.resize(static_cast<std::size_t>(cvt.len_cvt));
    } else {
        samples.resize(length);
    }
    return samples;
}

} // namespace

AudioClip::AudioClip(std::filesystem::path path, std::vector<std::uint8_t> samples)
    : path_(std::move(path)), samples_(std::move(samples)) {}

AudioClip::~AudioClip() {
    // The body runs before samples_ is freed, so no voice is left reading released memory. Silent
    // clips are not handed to the mixer by their sources.
    if (!samples_.empty())
        AudioSystem::Forget(this);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw std::runtime_error("Sound " + path.string() + ": file not found");
    std::vector<std::uint8_t> samples;
    if (AudioSystem::IsOn())
        samples = ReadWav(path);
    // The constructor is private, which std::make_shared could not reach.
    return std::shared_ptr<AudioClip>(new AudioClip(path, std::move(samples)));
}

} // namespace Engine
