#pragma once

#include "engine/scene/Component.h"
#include "frontend/IAudioPlayer.h"

#include <vector>

namespace Engine {
class AudioSource;
}

namespace Vantor::Quiltor {

class ISettings;
class SoundArgs;

// Plays the three effects and follows the sound setting through the master
// volume, so everything the game plays goes silent together.
class AudioPlayer final : public Engine::CloneableComponent<AudioPlayer>, public IAudioPlayer {
public:
    // figureWasPlaced holds at least one source; the settings outlive the player.
    AudioPlayer(std::vector<Engine::AudioSource*> figureWasPlaced,
                Engine::AudioSource* figureDropImpossible, Engine::AudioSource* filling,
                ISettings& settings);
    AudioPlayer(const AudioPlayer&) = default;

    void PlayFigureWasPlaced() override;
    void PlayFigureDropImpossible() override;
    void PlayFilling() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSoundSettingsChange(const void* sender, SoundArgs& e);

    std::vector<Engine::AudioSource*> FigureWasPlaced;
    Engine::AudioSource* FigureDropImpossible;
    Engine::AudioSource* Filling;
    int wasPlacedIndex = 0;
    ISettings* settings;
};

} // namespace Vantor::Quiltor
