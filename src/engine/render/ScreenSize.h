#pragma once

namespace Engine {

class Node;

// The screen's pixel size as seen from a node: its application's input when the
// node is in a scene of a running application, else the current graphics
// device's; {0, 0} when neither exists.
struct ScreenSize {
    int width = 0;
    int height = 0;
    static ScreenSize Of(const Node* node);
};

} // namespace Engine
