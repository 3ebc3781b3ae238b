#pragma once

#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "frontend/ISettings.h"
#include "frontend/SoundArgs.h"

namespace Engine {
class Button;
class Canvas;
class IPreferences;
class Node;
} // namespace Engine

namespace Vantor::Quiltor {

// The settings panel: shows and hides itself (telling its listeners so play can
// pause), closes on the back key, and keeps the sound and figure-marks settings
// in the store.
class Settings final : public Engine::CloneableComponent<Settings>, public ISettings {
public:
    static constexpr const char* SoundIsOnKey = "SoundIsOn";
    // 1: a symbol per figure on its cells; anything else (and no entry): none.
    static constexpr const char* FigureMarksKey = "FigureMarks";

    struct Objects {
        Engine::Node* panelSettings = nullptr;
        Engine::Node* toggleSoundIsOn = nullptr;
        Engine::Node* toggleSoundIsOff = nullptr;
        Engine::Button* soundButton = nullptr;
        // Found from panelSettings when left empty.
        Engine::Canvas* parentCanvas = nullptr;
        // Optional: shown while figure marks are on, and while they are off.
        Engine::Node* toggleMarksOn = nullptr;
        Engine::Node* toggleMarksOff = nullptr;
    };

    // The store must outlive the component.
    Settings(Engine::IPreferences& preferences, const Objects& objects);
    Settings(const Settings&) = default;

    Engine::Event<>& PanelOpen() override { return panelOpen; }
    Engine::Event<>& PanelClose() override { return panelClose; }
    bool IsSoundOn() const override { return isSoundOn; }
    // Adds the listener, then tells every listener the current setting.
    void SubscribeSoundChange(const void* key, Engine::Event<SoundArgs>::Handler handler) override;
    void UnsubscribeSoundChange(const void* key) override;

    // Entry points of the panel's controls.
    void ShowPanel();
    void HidePanel();
    void ChangeSoundStatus();
    void ChangeFigureMarks();

    bool IsFigureMarksOn() const { return isFigureMarksOn; }
    // Raised at the start with the stored setting and on every change.
    Engine::Event<>& FigureMarksChange() { return figureMarksChange; }

    bool IsPanelActive() const { return isPanelActive; }
    // Finds the canvas that shows the panel, as an editor would after a change.
    void OnValidate();

protected:
    void Start() override;
    void Update() override;

private:
    void OnSoundChanged();
    void ShowToggles();

    Engine::IPreferences* preferences;
    Engine::Node* panelSettings;
    Engine::Node* toggleSoundIsOn;
    Engine::Node* toggleSoundIsOff;
    Engine::Button* soundButton;
    Engine::Canvas* parentCanvas;
    Engine::Event<SoundArgs> soundChange;
    Engine::Event<> panelOpen;
    Engine::Event<> panelClose;
    Engine::Event<> figureMarksChange;
    Engine::Node* toggleMarksOn;
    Engine::Node* toggleMarksOff;
    bool isSoundOn = false;
    bool isFigureMarksOn = false;
    bool isPanelActive = false;
};

} // namespace Vantor::Quiltor
