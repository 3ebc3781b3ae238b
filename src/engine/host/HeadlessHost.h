#pragma once

#include "engine/host/FrameLoop.h"
#include "engine/host/InputScript.h"
#include "engine/math/Color.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Renderer;

namespace Engine {

class Application;
class GraphicsDevice;

// Runs an Application without a window: the software renderer draws each frame
// into a surface of the given size, every frame advances game time by the
// given step, and input comes from the caller or an input script. Used by
// tests, autoplay and screenshots. Sound stays off. A frame's picture is only
// rasterised when something reads it (a screenshot, PixelAt, a pixel read-back),
// and then shows exactly what the draw step drew.
class HeadlessHost {
public:
    // Throws std::invalid_argument for a non-positive size, one larger than the
    // renderer draws, or a bad frame time.
    HeadlessHost(Application& application, int width, int height, float frameTime = 1.0f / 60.0f);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    Application& GetApplication() { return application_; }
    GraphicsDevice& Device() { return *device_; }
    FrameLoop& Loop() { return loop_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    float FrameTime() const { return frameTime_; }

    // One frame with whatever the application's input holds now.
    void Step();
    void RunFrames(int count);
    // Plays the script to its end, or until the application quits, writing the
    // screenshots it asks for (folders are made as needed). Relative screenshot
    // paths are taken from screenshotFolder when one is given. Returns the
    // frames run.
    int Run(const InputScript& script, const std::filesystem::path& screenshotFolder = {});
    // The screenshots written so far, in order.
    const std::vector<std::filesystem::path>& Screenshots() const { return screenshots_; }

    // The last frame: one pixel (x right, y up from the lower-left) and a PNG.
    Color PixelAt(int x, int y) const;
    void SaveScreenshot(const std::filesystem::path& path) const;

private:
    Application& application_;
    int width_;
    int height_;
    float frameTime_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<GraphicsDevice> device_;
    FrameLoop loop_;
    std::vector<std::filesystem::path> screenshots_;
};

} // namespace Engine
