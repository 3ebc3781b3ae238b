#pragma once

#include <string>

namespace Engine {

// The system clipboard's text: SDL's while a window is open; without one (the
// headless host, tools) a clipboard of this process, so copy and paste still
// meet. Empty when it holds no text.
std::string ClipboardText();
// False when the text could not be put on the system clipboard; the process's
// own clipboard holds it all the same.
bool SetClipboardText(const std::string& text);

} // namespace Engine
