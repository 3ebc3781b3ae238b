#pragma once

#include <functional>

namespace Engine {

// Runs `frame` until it returns false. On the desktop that is a plain loop and
// the call returns when it ends. In the browser the page must get control back
// between frames: the call returns at once and the page calls `frame` on every
// animation frame; whatever `frame` owns (captured by value) lives until then.
void RunMainLoop(std::function<bool()> frame);

} // namespace Engine
