#pragma once

#include "engine/render/DeviceTexture.h"

namespace Engine {

class GraphicsDevice;

// An off-screen target a camera can draw into and pixels can be read back from.
class RenderTexture {
public:
    // Throws std::invalid_argument unless width and height are positive.
    RenderTexture(int width, int height, int depth = 24);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Depth() const { return depth_; }

    // The target that Texture2D::ReadPixels reads; nullptr means the screen.
    static RenderTexture* Active();
    static void SetActive(RenderTexture* target);

    // The SDL target texture on the device, made on first use.
    SDL_Texture* NativeTarget(GraphicsDevice& device);

private:
    int width_;
    int height_;
    int depth_;
    DeviceTexture texture_;
};

} // namespace Engine
