#pragma once

#include "engine/event/Event.h"
#include "frontend/SoundArgs.h"

namespace Vantor::Quiltor {

// The settings panel as its listeners see it.
class ISettings {
public:
    virtual ~ISettings() = default;

    virtual Engine::Event<>& PanelOpen() = 0;
    virtual Engine::Event<>& PanelClose() = 0;
    virtual bool IsSoundOn() const = 0;
    // A new listener of the sound setting; every listener then hears the
    // current setting at once, so a late subscriber still starts in step.
    virtual void SubscribeSoundChange(const void* key,
                                      Engine::Event<SoundArgs>::Handler handler) = 0;
    virtual void UnsubscribeSoundChange(const void* key) = 0;
};

} // namespace Vantor::Quiltor
