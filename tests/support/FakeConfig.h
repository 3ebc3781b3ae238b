/*
 * Stands in for the view configuration in tests, handing back two objects supplied by the test and
 * null for everything else.
 */
#pragma once

#include "view/IConfig.h"

namespace Vantor::Quiltor::Testing {

// Only what the controller touches: the settings button and the timer label.
class FakeConfig final : public IConfig {
public:
    FakeConfig(Engine::Node* buttonSettings, Engine::Text* timerText)
        : buttonSettings_(buttonSettings), timerText_(timerText) {}

    // Code under test that starts to use one of the null entries needs a real object here first.
    Engine::Node* BackgroundContainer() const override { return nullptr; }
    Engine::Node* FigureHandlerContainer() const override { return nullptr; }
    Engine::RectTransform* GameboardViewRect() const override { return nullptr; }
    Engine::Node* FiguresContainer() const override { return nullptr; }
    Engine::CanvasScaler* CanvasScaler() const override { return nullptr; }
    Engine::Node* ButtonSettings() const override { return buttonSettings_; }
    Engine::Text* TimerText() const override { return timerText_; }

private:
    // Plain pointers, not owned: the test must keep both objects alive while this is in use.
    Engine::Node* buttonSettings_;
    Engine::Text* timerText_;
};

} // namespace Vantor::Quiltor::Testing
