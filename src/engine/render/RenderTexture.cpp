/*
 * Keeps an off-screen picture as an SDL target texture that is made when a device first asks for
 * it, and one shared pointer to the target that pixel reads use. The constructor only checks and
 * stores the sizes, so it needs no graphics device. The shared pointer owns nothing, so the
 * destructor clears it when it names the dying object.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/GraphicsDevice.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace Engine {

namespace {
RenderTexture* active = nullptr;
}

RenderTexture::RenderTexture(int width, int height, int depth)
    : width_(width), height_(height), depth_(depth) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("RenderTexture: size must be positive, got " +
                                    std::to_string(width) + " x " + std::to_string(height));
}

RenderTexture::~RenderTexture() {
    // Nothing may keep drawing into or reading from a target that is gone.
    if (active == this)
        active = nullptr;
    // Destructors are noexcept by default, so an exception from SetTarget must be caught here or
    // it would end the program.
    if (GraphicsDevice* device = GraphicsDevice::Current(); device && device->Target() == this) {
        try {
            device->SetTarget(nullptr);
        } catch (const std::exception&) {
            // The screen is always a valid target; nothing sensible is left to do.
        }
    }
}

RenderTexture* RenderTexture::Active() {
    return active;
}

void RenderTexture::SetActive(RenderTexture* target) {
    active = target;
}

SDL_Texture* RenderTexture::NativeTarget(GraphicsDevice& device) {
    if (SDL_Texture* t = texture_.On(device))
        return t;
    SDL_Texture* t = SDL_CreateTexture(device.Native(), SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (t == nullptr)
        throw std::runtime_error(std::string("RenderTexture: ") + SDL_GetError());
    texture_ = DeviceTexture(t, device.Id());
    return t;
}

} // namespace Engine
