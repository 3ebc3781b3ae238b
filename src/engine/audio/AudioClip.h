#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace Engine {

// A sound loaded from a WAV file, converted to the mixer's format. Loaded while
// sound is off it stays silent but still checks that the file exists.
class AudioClip {
public:
    // Throws std::runtime_error naming the file and the fault.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The samples in the mixer's format; empty while silent.
    const std::vector<std::uint8_t>& Samples() const { return samples_; }
    bool Silent() const { return samples_.empty(); }

private:
    AudioClip(std::filesystem::path path, std::vector<std::uint8_t> samples);
    std::filesystem::path path_;
    std::vector<std::uint8_t> samples_;
};

} // namespace Engine
