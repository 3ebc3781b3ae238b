#pragma once

#include "engine/math/Color.h"
#include "engine/render/DeviceTexture.h"
#include "engine/render/Rect.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace Engine {

class GraphicsDevice;

enum class TextureFormat { RGB24, RGBA32 };

// Pixels in memory, row 0 at the bottom. Changes reach the screen after Apply().
class Texture2D {
public:
    // Throws std::invalid_argument unless width and height are positive. There
    // are no mipmaps: mipChain is accepted and has no effect.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGB24,
              bool mipChain = false);

    int Width() const { return width_; }
    int Height() const { return height_; }
    TextureFormat Format() const { return format_; }
    int BytesPerPixel() const { return format_ == TextureFormat::RGB24 ? 3 : 4; }

    // Copies the source rectangle of the active render target (the screen when
    // none is active) to (destX, destY); the part outside either is skipped.
    void ReadPixels(const Rect& source, int destX, int destY);
    // A new RGB24 texture of the lower-left width x height pixels of the active
    // render target (the screen when none is), made without clearing pixels that
    // are read over at once. Throws std::invalid_argument unless the block is
    // non-empty and within the target.
    static std::shared_ptr<Texture2D> ReadRgb24(int width, int height);
    // Uploads the pixel changes for drawing.
    void Apply();

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    const std::vector<std::uint8_t>& RawData() const { return pixels_; }
    // Copies a width x height block of a texture of the same format from
    // (sourceX, sourceY) to (destX, destY), row by row; throws std::invalid_argument
    // for another format or a block outside either texture.
    void CopyPixels(const Texture2D& source, int sourceX, int sourceY, int width, int height,
                    int destX, int destY);

    // RGBA32 from a PNG; throws std::runtime_error naming the file and the fault.
    static std::shared_ptr<Texture2D> LoadPng(const std::filesystem::path& path);
    void SavePng(const std::filesystem::path& path) const;

    // The uploaded texture on the device (uploaded now if never applied there).
    SDL_Texture* Native(GraphicsDevice& device);

private:
    Texture2D(int width, int height, std::vector<std::uint8_t> rgb24Rows);
    // Copies the pixels into the device texture, top row first.
    void Upload(SDL_Texture* texture) const;

    int width_;
    int height_;
    TextureFormat format_;
    std::vector<std::uint8_t> pixels_;
    DeviceTexture texture_;
    bool dirty_ = true;
};

} // namespace Engine
