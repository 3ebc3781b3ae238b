#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace Engine {
class Button;
} // namespace Engine

namespace Vantor::Quiltor {

class IGame;
class IInputHandler;

// Shows the rotation buttons switched off, and makes them so, while there is
// nothing they could turn: no figure selected, or the selected one lies on the
// board.
class RotationButtonsState final : public Engine::Component {
public:
    RotationButtonsState(IGame& game, IInputHandler& inputHandler,
                         std::vector<Engine::Button*> buttons);

    bool ButtonsOn() const { return on_; }
    // Switches buttons on or off and shows it; the undo button looks the same.
    static void Show(const std::vector<Engine::Button*>& buttons, bool on);

    // Share of the usual opacity a switched-off button keeps.
    static constexpr float OffAlpha = 0.35f;

protected:
    void Start() override;
    void Update() override;

private:
    bool Wanted() const;
    void Apply(bool on);

    IGame& game_;
    IInputHandler& inputHandler_;
    std::vector<Engine::Button*> buttons_;
    bool on_ = true;
};

} // namespace Vantor::Quiltor
