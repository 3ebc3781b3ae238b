#pragma once

#include "engine/math/Vector2.h"

#include <filesystem>
#include <string>

namespace Engine {

class Application;

// A point in window coordinates (y down, what SDL's mouse events carry) as a point
// in drawable pixels (y up). On a high-DPI screen the drawable has more pixels than
// the window has coordinates; the point lands on the lower-left pixel of its block.
Vector2 WindowToPixels(int x, int y, int windowWidth, int windowHeight, int pixelWidth,
                       int pixelHeight);

// A window of width x height scaled down, keeping its shape, to fit within
// maxWidth x maxHeight; unchanged when it fits (or the limits are unknown, 0).
struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};
WindowSize FitWindow(int width, int height, int maxWidth, int maxHeight);

struct WindowOptions {
    std::string title = "Quiltor";
    // Window size in window coordinates; a high-DPI screen gives more pixels.
    int width = 540;
    int height = 960;
    bool vsync = true;
    // Writes the real input, frame by frame, as an input script at the end.
    std::filesystem::path recordPath;
    // Stops after this many frames (0: until quit); for smoke tests.
    int maxFrames = 0;
};

// Runs an Application in a resizable SDL window: portrait 540 x 960 by default,
// high-DPI aware (the screen size the game sees is the drawable's pixel size),
// vsync. A window larger than the display's usable area opens scaled down to
// fit, with the same shape, and says so in one line on stderr. Mouse and touch
// both drive pointer button 0 (a finger arrives once, as SDL's mouse events);
// Escape and the phone's back button are the back key; the window's close
// button is a close request the game may answer (Input::GetCloseRequested).
// Typed text is on while the game wants it (Input::TextInputActive). Sound is
// opened if a device exists and stays silently off otherwise.
class WindowHost {
public:
    // Throws std::runtime_error when no window or renderer can be made.
    WindowHost(Application& application, WindowOptions options = {});
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Runs frames until the window closes, the game quits or maxFrames is
    // reached; returns the frames run.
    int Run();
    // Runs one frame; false once the window has closed, the game has quit or
    // maxFrames is reached. For a caller that owns the loop (the browser's).
    bool Step();

private:
    struct State;
    State* state_;
};

} // namespace Engine
