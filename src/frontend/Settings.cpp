/*
 * Holds the sound and figure-marks settings and the panel's open state, and tells listeners about
 * each through events. Start loads the stored values; each change then flips the field, writes it
 * to the store, updates the toggles and raises the event, in that order, so listeners find
 * everything already current.
 */
#include "frontend/Settings.h"

#include "engine/input/Input.h"
#include "engine/prefs/IPreferences.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"

namespace Vantor::Quiltor {

Settings::Settings(Engine::IPreferences& preferences_, const Objects& objects)
    : preferences(&preferences_), panelSettings(objects.panelSettings),
      toggleSoundIsOn(objects.toggleSoundIsOn), toggleSoundIsOff(objects.toggleSoundIsOff),
      soundButton(objects.soundButton), parentCanvas(objects.parentCanvas),
      toggleMarksOn(objects.toggleMarksOn), toggleMarksOff(objects.toggleMarksOff) {
    if (!parentCanvas)
        OnValidate();
}

void Settings::OnValidate() {
    // With no panel node the canvas stays null; showing and hiding then only set the flag and
    // raise the events.
    parentCanvas = panelSettings ? Engine::Canvas::Of(*panelSettings) : nullptr;
}

// The raise reaches earlier subscribers as well, so handlers must bear hearing the same value
// twice. A subscriber that comes before Start hears the initial false, then the stored value once
// Start runs.
void Settings::SubscribeSoundChange(const void* key, Engine::Event<SoundArgs>::Handler handler) {
    soundChange.Subscribe(key, std::move(handler));
    SoundArgs args(isSoundOn);
    soundChange.Raise(this, args);
}

void Settings::UnsubscribeSoundChange(const void* key) {
    soundChange.Unsubscribe(key);
}

void Settings::Start() {
    // Only a stored 1 means on; a missing entry reads as 0 and so means off.
    const std::int32_t stored = preferences->GetInt(SoundIsOnKey, 0);
    isSoundOn = stored == 1;
    isFigureMarksOn = preferences->GetInt(FigureMarksKey, 0) == 1;
    ShowToggles();
    OnSoundChanged();
    figureMarksChange.Raise(this);
}

void Settings::ChangeFigureMarks() {
    isFigureMarksOn = !isFigureMarksOn;
    preferences->SetInt(FigureMarksKey, isFigureMarksOn ? 1 : 0);
    ShowToggles();
    figureMarksChange.Raise(this);
}

void Settings::Update() {
    if (isPanelActive && GetInput().GetBackKeyDown())
        HidePanel();
}

void Settings::ChangeSoundStatus() {
    isSoundOn = !isSoundOn;
    preferences->SetInt(SoundIsOnKey, isSoundOn ? 1 : 0);
    ShowToggles();
    OnSoundChanged();
}

void Settings::ShowPanel() {
    if (parentCanvas)
        parentCanvas->SetEnabled(true);
    // Set before the event, so a listener asking IsPanelActive gets the new answer.
    isPanelActive = true;
    panelOpen.Raise(this);
}

void Settings::HidePanel() {
    if (parentCanvas)
        parentCanvas->SetEnabled(false);
    isPanelActive = false;
    panelClose.Raise(this);
}

// Each setting has a pair of nodes, exactly one of them active; null nodes are skipped.
void Settings::ShowToggles() {
    if (toggleSoundIsOn)
        toggleSoundIsOn->SetActive(isSoundOn);
    if (toggleSoundIsOff)
        toggleSoundIsOff->SetActive(!isSoundOn);
    if (toggleMarksOn)
        toggleMarksOn->SetActive(isFigureMarksOn);
    if (toggleMarksOff)
        toggleMarksOff->SetActive(!isFigureMarksOn);
}

void Settings::OnSoundChanged() {
    if (!soundChange.HasSubscribers())
        return;
    SoundArgs args(isSoundOn);
    soundChange.Raise(this, args);
}

} // namespace Vantor::Quiltor
