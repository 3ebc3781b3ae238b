#pragma once

#include <cstdint>

struct SDL_Texture;

namespace Engine {

class GraphicsDevice;

// Owns an SDL texture made on one graphics device. SDL frees a renderer's
// textures with the renderer, so the handle frees its texture only while that
// device is still alive, and reports none on any other device.
class DeviceTexture {
public:
    DeviceTexture() = default;
    DeviceTexture(SDL_Texture* texture, std::uint64_t deviceId);
    ~DeviceTexture();
    DeviceTexture(DeviceTexture&& other) noexcept;
    DeviceTexture& operator=(DeviceTexture&& other) noexcept;
    DeviceTexture(const DeviceTexture&) = delete;
    DeviceTexture& operator=(const DeviceTexture&) = delete;

    // The texture when it belongs to this device, else nullptr.
    SDL_Texture* On(const GraphicsDevice& device) const;
    void Reset();
    // Lets go of the texture without freeing it: someone else took it over.
    void Release();

private:
    SDL_Texture* texture_ = nullptr;
    std::uint64_t deviceId_ = 0;
};

} // namespace Engine
