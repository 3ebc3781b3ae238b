#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The pointer, back key and key presses as seen in the current frame. A host fills it
// from its events before each frame; the frame loop clears the per-frame edges when the
// frame ends (EndFrame), so "down this frame" is true in exactly one frame. Touch is
// reported as pointer button 0. No SDL here: hosts translate their events into calls.
class Input {
public:
    static constexpr int ButtonCount = 3;

    // Button went down / up in this frame; both can be true after a very quick tap.
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // Button is held now.
    bool GetMouseButton(int button) const;
    // Pointer position in screen pixels, x right, y up, z 0.
    Vector3 MousePosition() const { return Vector3(mousePosition_); }
    // The back key (Escape, a phone's back button) went down in this frame.
    bool GetBackKeyDown() const { return backDown_; }
    // A key went down in this frame, by its key name ("R", "Space", "Escape"); the
    // comparison ignores case, so "r" matches "R".
    bool GetKeyDown(std::string_view keyName) const;
    // The key names that went down in this frame, in order.
    const std::vector<std::string>& KeysDown() const { return keysDown_; }
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }

    // Feeding, for hosts and input scripts. Out-of-range buttons are ignored.
    void SetMousePosition(Vector2 position) { mousePosition_ = position; }
    void PressMouseButton(int button);
    void ReleaseMouseButton(int button);
    void PressBack() { backDown_ = true; }
    void PressKey(std::string keyName);
    void SetScreenSize(int width, int height);
    // Clears the edges of the frame that ended; held buttons and the position stay.
    void EndFrame();

private:
    Vector2 mousePosition_;
    bool held_[ButtonCount] = {};
    bool down_[ButtonCount] = {};
    bool up_[ButtonCount] = {};
    bool backDown_ = false;
    std::vector<std::string> keysDown_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

} // namespace Engine
