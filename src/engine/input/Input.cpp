/*
 * Turns press and release calls into edges (down_, up_) that last until EndFrame, over a held_
 * state that outlives it. Events within a frame add up, so queries see what happened in it.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>

namespace Engine {

namespace {
bool Valid(int button) {
    return button >= 0 && button < Input::ButtonCount;
}

// Sizes are compared first because std::equal reads as many characters of b as a has.
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
} // namespace

bool Input::GetMouseButtonDown(int button) const {
    return Valid(button) && down_[button];
}
bool Input::GetMouseButtonUp(int button) const {
    return Valid(button) && up_[button];
}
bool Input::GetMouseButton(int button) const {
    return Valid(button) && held_[button];
}

bool Input::GetMouseButtonTapped(int button) const {
    return Valid(button) && down_[button] && up_[button] && !held_[button];
}
bool Input::GetMouseButtonRepressed(int button) const {
    // Held, released and pressed again ends with all three set; so does press, release, press from
    // rest. A tap differs only in ending with held_ false.
    return Valid(button) && down_[button] && up_[button] && held_[button];
}

bool Input::GetKeyDown(std::string_view keyName) const {
    return std::any_of(keysDown_.begin(), keysDown_.end(),
                       [&](const std::string& k) { return SameName(k, keyName); });
}

void Input::PressMouseButton(int button) {
    if (!Valid(button))
        return;
    // A second press without a release makes no new edge.
    if (!held_[button])
        down_[button] = true;
    held_[button] = true;
}

void Input::ReleaseMouseButton(int button) {
    if (!Valid(button))
        return;
    // A release with no press before it leaves no up edge.
    if (held_[button])
        up_[button] = true;
    held_[button] = false;
}

void Input::PressKey(std::string keyName) {
    keysDown_.push_back(std::move(keyName));
}

void Input::SetScreenSize(int width, int height) {
    screenWidth_ = std::max(0, width);
    screenHeight_ = std::max(0, height);
}

void Input::EndFrame() {
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    backDown_ = false;
    keysDown_.clear();
    text_.clear();
    closeRequested_ = false;
}

} // namespace Engine
