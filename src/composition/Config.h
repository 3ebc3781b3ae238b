/*
 * Holds the pointers by which the play scene's code reaches its scene objects through IConfig. The
 * pointers arrive together in an Objects value, at construction or later through Set, and the
 * getters hand them out unchanged. Until then each one is null, so a caller that may run before
 * the layout has to allow for that.
 */
#pragma once

#include "engine/scene/Component.h"
#include "view/IConfig.h"

namespace Vantor::Quiltor {

// Names the scene objects of the play scene; the scene layout fills it in.
class Config final : public Engine::CloneableComponent<Config>, public IConfig {
public:
    // A new scene object needs an entry here, a line in Set, a private field and a getter; without
    // the line in Set the getter stays null.
    struct Objects {
        Engine::Node* backgroundContainer = nullptr;
        Engine::Node* figureHandlerContainer = nullptr;
        Engine::RectTransform* gameboardViewRect = nullptr;
        Engine::Node* figuresContainer = nullptr;
        Engine::CanvasScaler* canvasScaler = nullptr;
        Engine::Node* buttonSettings = nullptr;
        Engine::Text* timerText = nullptr;
    };

    Config() = default;
    explicit Config(const Objects& objects) { Set(objects); }
    // Copies the pointers as they are: the copy names the same objects, and neither one owns them.
    Config(const Config&) = default;

    // Replaces the whole set, so an entry left out of `objects` becomes null even if it was filled
    // before.
    void Set(const Objects& objects) {
        backgroundContainer = objects.backgroundContainer;
        figureHandlerContainer = objects.figureHandlerContainer;
        gameboardViewRect = objects.gameboardViewRect;
        figuresContainer = objects.figuresContainer;
        canvasScaler = objects.canvasScaler;
        buttonSettings = objects.buttonSettings;
        timerText = objects.timerText;
    }

    Engine::Node* BackgroundContainer() const override { return backgroundContainer; }
    Engine::Node* FigureHandlerContainer() const override { return figureHandlerContainer; }
    Engine::RectTransform* GameboardViewRect() const override { return gameboardViewRect; }
    Engine::Node* FiguresContainer() const override { return figuresContainer; }
    Engine::CanvasScaler* CanvasScaler() const override { return canvasScaler; }
    Engine::Node* ButtonSettings() const override { return buttonSettings; }
    Engine::Text* TimerText() const override { return timerText; }

private:
    Engine::Node* backgroundContainer = nullptr;
    Engine::Node* figureHandlerContainer = nullptr;
    Engine::RectTransform* gameboardViewRect = nullptr;
    Engine::Node* figuresContainer = nullptr;
    Engine::CanvasScaler* canvasScaler = nullptr;
    Engine::Node* buttonSettings = nullptr;
    Engine::Text* timerText = nullptr;
};

} // namespace Vantor::Quiltor
