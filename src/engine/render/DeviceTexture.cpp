/*
 * Ties a texture to the id of its device, not to a pointer, so that a handle outliving the device
 * can tell. Reset looks the device up by that id and frees or retires the texture only if it is
 * found.
 */
#include "engine/render/DeviceTexture.h"

#include "engine/render/GraphicsDevice.h"

#include <SDL.h>

#include <utility>

namespace Engine {

DeviceTexture::DeviceTexture(SDL_Texture* texture, std::uint64_t deviceId)
    : texture_(texture), deviceId_(deviceId) {}

DeviceTexture::~DeviceTexture() {
    Reset();
}

// The source is left empty, so only one handle frees the texture.
DeviceTexture::DeviceTexture(DeviceTexture&& other) noexcept
    : texture_(std::exchange(other.texture_, nullptr)),
      deviceId_(std::exchange(other.deviceId_, 0)) {}

DeviceTexture& DeviceTexture::operator=(DeviceTexture&& other) noexcept {
    if (this != &other) {
        // Frees the texture held so far, which would leak if overwritten.
        Reset();
        texture_ = std::exchange(other.texture_, nullptr);
        deviceId_ = std::exchange(other.deviceId_, 0);
    }
    return *this;
}

SDL_Texture* DeviceTexture::On(const GraphicsDevice& device) const {
    return device.Id() == deviceId_ ? texture_ : nullptr;
}

void DeviceTexture::Reset() {
    if (texture_ != nullptr) {
        if (GraphicsDevice* device = GraphicsDevice::Find(deviceId_)) {
            // Reported before the texture goes, while the pointer still names it.
            device->TextureChanged(texture_);
            // A deferred screen may still have to draw with it: it keeps it till then.
            if (device->PendingUses(texture_))
                device->Retire(texture_);
            else
                SDL_DestroyTexture(texture_);
        }
    }
    texture_ = nullptr;
    deviceId_ = 0;
}

void DeviceTexture::Release() {
    texture_ = nullptr;
    deviceId_ = 0;
}

} // namespace Engine
