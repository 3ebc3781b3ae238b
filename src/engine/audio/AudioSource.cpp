/*
 * Ties a clip to the mixer voice it sounds on, remembered in channel_, with -1 for none.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace Engine {

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Must come before the clip changes, since IsPlaying looks for the voice under the current
    // clip.
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    if (!clip_ || clip_->Silent() || !AudioSystem::IsOn())
        return;
    // Restarts on the voice it already has while that still plays this clip.
    const auto& samples = clip_->Samples();
    channel_ = AudioSystem::Play(clip_.get(), samples.data(),
                                 static_cast<std::uint32_t>(samples.size()), channel_);
}

void AudioSource::Stop() {
    if (IsPlaying())
        AudioSystem::Stop(channel_);
    channel_ = -1;
}

bool AudioSource::IsPlaying() const {
    // The number alone proves nothing: once the sound ends, its voice may go to another clip.
    return channel_ >= 0 && clip_ && AudioSystem::Playing(channel_, clip_.get());
}

} // namespace Engine
