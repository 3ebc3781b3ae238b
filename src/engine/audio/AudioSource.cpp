#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace Engine {

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    if (!clip_ || clip_->Native() == nullptr || !AudioSystem::IsOn())
        return;
    Mix_Chunk* chunk = clip_->Native();
    if (IsPlaying()) {
        // Restart on the channel it already has.
        Mix_PlayChannel(channel_, chunk, 0);
        return;
    }
    channel_ = Mix_PlayChannel(-1, chunk, 0);
    if (channel_ < 0) {
        // Every channel busy: add more rather than cut another source off.
        const int count = Mix_AllocateChannels(-1);
        Mix_AllocateChannels(count * 2);
        channel_ = Mix_PlayChannel(-1, chunk, 0);
    }
}

void AudioSource::Stop() {
    if (IsPlaying())
        Mix_HaltChannel(channel_);
    channel_ = -1;
}

bool AudioSource::IsPlaying() const {
    return channel_ >= 0 && AudioSystem::IsOn() && clip_ && Mix_Playing(channel_) != 0 &&
           Mix_GetChunk(channel_) == clip_->Native();
}

} // namespace Engine
