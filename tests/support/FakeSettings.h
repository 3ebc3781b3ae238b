/*
 * Plays the settings panel in tests: code under test subscribes to its events, and the test raises
 * them by hand, with sound permanently reported as off.
 */
#pragma once

#include "frontend/ISettings.h"

namespace Vantor::Quiltor::Testing {

// A settings panel opened and closed by the test.
class FakeSettings final : public ISettings {
public:
    Engine::Event<>& PanelOpen() override { return panelOpen_; }
    Engine::Event<>& PanelClose() override { return panelClose_; }
    bool IsSoundOn() const override { return false; }
    // Subscribing comes before the raise, so that the new handler is told the current sound state
    // too.
    void SubscribeSoundChange(const void* key, Engine::Event<SoundArgs>::Handler handler) override {
        soundChange_.Subscribe(key, std::move(handler));
        SoundArgs args(IsSoundOn());
        soundChange_.Raise(this, args);
    }
    void UnsubscribeSoundChange(const void* key) override { soundChange_.Unsubscribe(key); }

    // No open state is kept, so calling this twice raises the event twice.
    void Open() { panelOpen_.Raise(this); }
    void Close() { panelClose_.Raise(this); }

private:
    Engine::Event<> panelOpen_;
    Engine::Event<> panelClose_;
    Engine::Event<SoundArgs> soundChange_;
};

} // namespace Vantor::Quiltor::Testing
