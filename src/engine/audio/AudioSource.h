#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace Engine {

class AudioClip;

// Plays its clip; Play() always starts it from the beginning. Every source has
// its own channel while it sounds, so several sources can be heard at once.
class AudioSource : public CloneableComponent<AudioSource> {
public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}
    AudioSource(const AudioSource& other) : CloneableComponent(other), clip_(other.clip_) {}

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip);

    void Play();
    void Stop();
    bool IsPlaying() const;

protected:
    void OnDestroy() override { Stop(); }

private:
    std::shared_ptr<const AudioClip> clip_;
    int channel_ = -1;
};

} // namespace Engine
