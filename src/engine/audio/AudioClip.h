#pragma once

#include <filesystem>
#include <memory>

struct Mix_Chunk;

namespace Engine {

// A sound loaded from a WAV file. Loaded while sound is off it stays silent but
// still checks that the file exists.
class AudioClip {
public:
    // Throws std::runtime_error naming the file and the fault.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // nullptr while silent.
    Mix_Chunk* Native() const { return chunk_; }

private:
    AudioClip(std::filesystem::path path, Mix_Chunk* chunk);
    std::filesystem::path path_;
    Mix_Chunk* chunk_;
};

} // namespace Engine
