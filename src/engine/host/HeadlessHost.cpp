/*
 * Drives an Application at a fixed frame step with an SDL software renderer drawing into a memory
 * surface. The constructor builds surface, renderer and device in that order, each resting on the
 * one before, and hooks DrawFrame into the frame loop. Run lets a script player feed the input,
 * steps once, then saves the pictures wanted of that frame, so input, step and capture must keep
 * this order.
 */
#include "engine/host/HeadlessHost.h"

#include "engine/host/StopSignals.h"

#include "engine/host/FrameRenderer.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RendererLimits.h"
#include "engine/scene/Application.h"

#include <SDL.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

HeadlessHost::HeadlessHost(Application& application, int width, int height, float frameTime)
    : application_(application), width_(width), height_(height), frameTime_(frameTime),
      loop_(application) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("HeadlessHost: size must be positive, got " +
                                    std::to_string(width) + " x " + std::to_string(height));
    if (!std::isfinite(frameTime) || frameTime < 0.0f)
        throw std::invalid_argument("HeadlessHost: frame time must be a finite number >= 0");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ == nullptr)
        throw std::runtime_error(std::string("HeadlessHost: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // A constructor that throws does not get its destructor run, so what was already created is
    // released by hand.
    if (renderer_ == nullptr) {
        SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("HeadlessHost: ") + SDL_GetError());
    }
    try {
        CheckTargetSize(renderer_, width, height);
    } catch (...) {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        throw;
    }
    device_ = std::make_unique<GraphicsDevice>(renderer_);
    InstallStopSignals();
    // Most headless frames are never looked at; only those read back get rasterised.
    device_->SetDeferredScreen(true);
    application_.GetInput().SetScreenSize(width, height);
    // The drawer captures this, so the host must stay at one address; its copy operations are
    // deleted.
    loop_.SetDrawer([this](Scene* scene) { DrawFrame(scene, *device_); });
}

HeadlessHost::~HeadlessHost() {
    // Torn down in reverse order: the device uses the renderer, and the renderer draws into the
    // surface.
    device_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void HeadlessHost::Step() {
    application_.GetInput().SetScreenSize(width_, height_);
    loop_.Step(frameTime_);
}

void HeadlessHost::RunFrames(int count) {
    for (int i = 0; i < count && !loop_.QuitRequested(); ++i)
        Step();
}

int HeadlessHost::Run(const InputScript& script, const std::filesystem::path& screenshotFolder) {
    InputScriptPlayer player(script);
    int frames = 0;
    // The quit test comes first, so after a quit the player feeds no further input.
    while (!loop_.QuitRequested() && player.BeginFrame(application_.GetInput())) {
        Step();
        ++frames;
        for (const auto& name : player.Screenshots()) {
            std::filesystem::path path = name;
            if (path.is_relative() && !screenshotFolder.empty())
                path = screenshotFolder / path;
            SaveScreenshot(path);
            screenshots_.push_back(path);
        }
    }
    return frames;
}

Color HeadlessHost::PixelAt(int x, int y) const {
    const auto rgb = device_->ReadPixelsRgb24(x, y, 1, 1);
    // Bytes become fractions, so 51 gives 0.2; the read-back carries no alpha, hence the fixed 1.
    return {rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f};
}

void HeadlessHost::SaveScreenshot(const std::filesystem::path& path) const {
    device_->SavePng(path);
}

} // namespace Engine
