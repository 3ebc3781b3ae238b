/*
 * Turns host focus reports into events, skipping repeats; handlers already see the new state.
 */
#include "engine/scene/Application.h"

namespace Engine {

void Application::SetFocused(bool focused) {
    if (focused == focused_)
        return;
    focused_ = focused;
    (focused ? focusGained_ : focusLost_).Raise(this);
}

} // namespace Engine
