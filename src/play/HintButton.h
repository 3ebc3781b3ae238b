#pragma once

#include "engine/event/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "solver/Hint.h"
#include "view/HintMarks.h"

#include <functional>
#include <vector>

namespace Vantor::Quiltor {

class IFigurePool;
class IGame;
class IInputHandler;
class ILevelResult;
class IView;
class SpawnerArgs;

// The hint control of the play scene. A press charges one attempt to the
// grading, then either selects an unplaced figure and marks the cells where it
// belongs in its colour, ringed, or flashes a placed figure that has to come
// off first. The marks pulse until the next drop or ClearMarks.
class HintButton : public Engine::Component {
public:
    // `view` hands out the view of the level in play and `grading` its
    // grading; either is null before the first level.
    HintButton(IGame& game, IInputHandler& inputHandler, std::function<IView*()> view,
               std::function<ILevelResult*()> grading);

    // The control's entry point. Does nothing, and costs nothing, when there
    // is no level, every figure is placed, or the board has no solution.
    void ShowHint();

    // The hint on show; Kind None when nothing is marked.
    const Hint& CurrentHint() const { return hint_; }
    std::size_t MarkCount() const { return marks_.Count(); }
    // Takes the marks away: the board they were worked out for has changed.
    void ClearMarks() { Clear(); }
    // Raised for every hint given, after its attempt is charged.
    Engine::Event<>& Hinted() { return hinted_; }

    // One pulse, light to full and back.
    static constexpr float PulseSeconds = 0.8f;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InputHandler_Drop(const void* sender, SpawnerArgs& e);
    void Clear();

    IGame& game_;
    IInputHandler& inputHandler_;
    std::function<IView*()> view_;
    std::function<ILevelResult*()> grading_;
    Hint hint_;
    // The pool the marks belong to; a new level brings a new one.
    const IFigurePool* markedPool_ = nullptr;
    Engine::Color color_;
    float pulseTime_ = 0.0f;
    HintMarks marks_;
    bool subscribed_ = false;
    Engine::Event<> hinted_;
};

} // namespace Vantor::Quiltor
