/*
 * Routes game sounds to audio sources and applies the sound setting as a master volume of 1 or 0.
 * Enabling subscribes to the settings, which answer at once, so the volume is right before the
 * first change; disabling removes that subscription by the same key.
 */
#include "frontend/AudioPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "frontend/ISettings.h"
#include "frontend/SoundArgs.h"

#include <stdexcept>

namespace Vantor::Quiltor {

AudioPlayer::AudioPlayer(std::vector<Engine::AudioSource*> figureWasPlaced,
                         Engine::AudioSource* figureDropImpossible, Engine::AudioSource* filling,
                         ISettings& settings_)
    : FigureWasPlaced(std::move(figureWasPlaced)), FigureDropImpossible(figureDropImpossible),
      Filling(filling), settings(&settings_) {
    // Tests the member, since the parameter was moved from. PlayFigureWasPlaced indexes without a
    // check and relies on this.
    if (FigureWasPlaced.empty())
        throw std::invalid_argument("AudioPlayer: FigureWasPlaced needs at least one source");
}

void AudioPlayer::OnEnable() {
    settings->SubscribeSoundChange(
        this, [this](const void* sender, SoundArgs& e) { OnSoundSettingsChange(sender, e); });
}

void AudioPlayer::OnDisable() {
    settings->UnsubscribeSoundChange(this);
}

void AudioPlayer::OnSoundSettingsChange(const void*, SoundArgs& e) {
    Engine::AudioSystem::SetMasterVolume(e.IsSoundOn() ? 1.0f : 0.0f);
}

// Takes the sources in turn: with three, the fourth call plays the first again.
void AudioPlayer::PlayFigureWasPlaced() {
    FigureWasPlaced[wasPlacedIndex]->Play();
    ++wasPlacedIndex;
    if (wasPlacedIndex == static_cast<int>(FigureWasPlaced.size()))
        wasPlacedIndex = 0;
}

void AudioPlayer::PlayFigureDropImpossible() {
    FigureDropImpossible->Play();
}

void AudioPlayer::PlayFilling() {
    Filling->Play();
}

} // namespace Vantor::Quiltor
