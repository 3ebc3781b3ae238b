#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The pointer, back key, key presses and typed text as seen in the current frame. A host
// fills it from its events before each frame; the frame loop clears the per-frame edges
// when the frame ends (EndFrame), so "down this frame" is true in exactly one frame. Touch
// is reported as pointer button 0. No SDL here: hosts translate their events into calls.
class Input {
public:
    static constexpr int ButtonCount = 3;

    // Button went down / up in this frame; both can be true after a very quick tap.
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // Button is held now, at the end of the frame's events.
    bool GetMouseButton(int button) const;
    // Pressed and let go again within this frame (a quick click, a touchpad tap).
    bool GetMouseButtonTapped(int button) const;
    // Let go, then pressed anew within this frame.
    bool GetMouseButtonRepressed(int button) const;
    // Pointer position in screen pixels, x right, y up, z 0.
    Vector3 MousePosition() const { return Vector3(mousePosition_); }
    // The back key (Escape, a phone's back button) went down in this frame.
    bool GetBackKeyDown() const { return backDown_; }
    // A key went down in this frame, by its key name ("R", "Space", "Escape"; a key
    // held with Ctrl is "Ctrl+Z"); the comparison ignores case, so "r" matches "R".
    bool GetKeyDown(std::string_view keyName) const;
    // The key names that went down in this frame, in order.
    const std::vector<std::string>& KeysDown() const { return keysDown_; }
    // Text typed in this frame, UTF-8, with the case and the characters the keyboard
    // gave; only while text input is on.
    const std::string& TextEntered() const { return text_; }
    // The window's close button was pressed in this frame. The frame loop quits after
    // the frame unless a component holds the window open (SceneManager::KeepOpen).
    bool GetCloseRequested() const { return closeRequested_; }
    // Whether typed text is wanted (a text field has the focus); a host turns the
    // platform's text input (a phone's keyboard) on and off to match.
    bool TextInputActive() const { return textInputActive_; }
    void SetTextInputActive(bool active) { textInputActive_ = active; }
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }

    // Feeding, for hosts and input scripts. Out-of-range buttons are ignored.
    void SetMousePosition(Vector2 position) { mousePosition_ = position; }
    void PressMouseButton(int button);
    void ReleaseMouseButton(int button);
    void PressBack() { backDown_ = true; }
    void PressKey(std::string keyName);
    void EnterText(std::string_view utf8) { text_ += utf8; }
    void RequestClose() { closeRequested_ = true; }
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
    std::string text_;
    bool closeRequested_ = false;
    bool textInputActive_ = false;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

} // namespace Engine
