#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <stdexcept>

namespace Engine {

AudioClip::AudioClip(std::filesystem::path path, Mix_Chunk* chunk)
    : path_(std::move(path)), chunk_(chunk) {}

AudioClip::~AudioClip() {
    if (chunk_ != nullptr)
        Mix_FreeChunk(chunk_);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw std::runtime_error("Sound " + path.string() + ": file not found");
    Mix_Chunk* chunk = nullptr;
    if (AudioSystem::IsOn()) {
        chunk = Mix_LoadWAV(path.string().c_str());
        if (chunk == nullptr)
            throw std::runtime_error("Sound " + path.string() + ": " + Mix_GetError());
    }
    return std::shared_ptr<AudioClip>(new AudioClip(path, chunk));
}

} // namespace Engine
