/*
 * Holds a picture as packed bytes in memory, bottom row first, three or four bytes per pixel, and
 * mirrors it in an SDL texture when it is drawn. Reading, copying and setting pixels touch only
 * the bytes; Apply marks them as changed, and the next call of Native uploads them. Loading,
 * saving and uploading turn the rows over, since SDL and PNG keep the top row first. Screen and
 * target reads go through the current graphics device.
 */
#include "engine/render/Texture2D.h"

#include "engine/render/GraphicsDevice.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderTexture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

void RgbToOpaqueRgba(const std::uint8_t* from, std::uint8_t* to, int pixels) {
    for (int x = 0; x < pixels; ++x, from += 3, to += 4) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
        to[3] = 255;
    }
}

} // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool /*mipChain*/)
    : width_(width), height_(height), format_(format) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("Texture2D: size must be positive, got " +
                                    std::to_string(width) + " x " + std::to_string(height));
    pixels_.assign(static_cast<std::size_t>(width) * height * BytesPerPixel(), 0);
    // The fill above left alpha at 0 too; setting every fourth byte makes a new RGBA texture
    // opaque black instead of invisible.
    if (format_ == TextureFormat::RGBA32)
        for (std::size_t i = 3; i < pixels_.size(); i += 4)
            pixels_[i] = 255;
}

// Takes the rows over without checking them: the caller must pass width * height * 3 bytes, bottom
// row first.
Texture2D::Texture2D(int width, int height, std::vector<std::uint8_t> rgb24Rows)
    : width_(width), height_(height), format_(TextureFormat::RGB24), pixels_(std::move(rgb24Rows)) {
}

std::shared_ptr<Texture2D> Texture2D::ReadRgb24(int width, int height) {
    GraphicsDevice* device = GraphicsDevice::Current();
    if (device == nullptr)
        throw std::runtime_error("Texture2D::ReadRgb24: no graphics device");
    RenderTexture* saved = device->Target();
    // The target is switched before the size check because TargetWidth and TargetHeight describe
    // whichever target is set. The check sits inside the try so that a refused size also puts the
    // saved target back.
    device->SetTarget(RenderTexture::Active());
    std::vector<std::uint8_t> rows;
    try {
        if (width <= 0 || height <= 0 || width > device->TargetWidth() ||
            height > device->TargetHeight())
            throw std::invalid_argument("Texture2D::ReadRgb24: " + std::to_string(width) + " x " +
                                        std::to_string(height) + " is not within the target");
        rows = device->ReadPixelsRgb24(0, 0, width, height);
    } catch (...) {
        device->SetTarget(saved);
        throw;
    }
    device->SetTarget(saved);
    return std::shared_ptr<Texture2D>(new Texture2D(width, height, std::move(rows)));
}

// Copies what fits of the source rectangle and leaves the other pixels as they were; if nothing is
// left after clipping, the texture does not change.
void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    GraphicsDevice* device = GraphicsDevice::Current();
    if (device == nullptr)
        throw std::runtime_error("Texture2D::ReadPixels: no graphics device");
    RenderTexture* saved = device->Target();
    RenderTexture* from = RenderTexture::Active();
    device->SetTarget(from);
    // Clip the source to the target and the destination to this texture.
    int sx = static_cast<int>(source.x);
    // The casts cut towards zero, so 2.9 becomes 2 and -0.5 becomes 0.
    int sy = static_cast<int>(source.y);
    int w = static_cast<int>(source.width);
    int h = static_cast<int>(source.height);
    int dx = destX;
    int dy = destY;
    const auto clip = [](int& s, int& d, int& n, int sourceLimit, int destLimit) {
        // lead is how far the block starts before the nearer edge of either side, and both starts
        // move by it to stay aligned. For s = -3, d = 0, n = 10 with limits 100 and 8, lead is 3,
        // giving s = 0, d = 3 and n = min(7, 100, 5) = 5.
        const int lead = std::max({0, -s, -d});
        s += lead;
        d += lead;
        n -= lead;
        n = std::min({n, sourceLimit - s, destLimit - d});
    };
    clip(sx, dx, w, device->TargetWidth(), width_);
    clip(sy, dy, h, device->TargetHeight(), height_);
    if (w > 0 && h > 0) {
        auto rgb = device->ReadPixelsRgb24(sx, sy, w, h);
        const int bpp = BytesPerPixel();
        // A clipped block as large as this texture must start at 0, 0, so the offsets need no
        // test.
        if (bpp == 3 && w == width_ && h == height_) {
            // The whole texture: the rows read are its pixels as they are.
            pixels_ = std::move(rgb);
            device->SetTarget(saved);
            return;
        }
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* from = rgb.data() + static_cast<std::size_t>(y) * w * 3;
            std::uint8_t* to =
                pixels_.data() + (static_cast<std::size_t>(dy + y) * width_ + dx) * bpp;
            if (bpp == 3) {
                std::memcpy(to, from, static_cast<std::size_t>(w) * 3);
                continue;
            }
            RgbToOpaqueRgba(from, to, w);
        }
    }
    device->SetTarget(saved);
}

// Only sets a flag, so many changes before the next draw cost a single upload.
void Texture2D::Apply() {
    dirty_ = true;
}

Color Texture2D::GetPixel(int x, int y) const {
    // Coordinates outside read the nearest edge pixel, whereas SetPixel ignores them.
    x = x < 0 ? 0 : (x >= width_ ? width_ - 1 : x);
    y = y < 0 ? 0 : (y >= height_ ? height_ - 1 : y);
    const int bpp = BytesPerPixel();
    const std::uint8_t* p = pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * bpp;
    const float a = bpp == 4 ? p[3] / 255.0f : 1.0f;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, a};
}

void Texture2D::CopyPixels(const Texture2D& source, int sourceX, int sourceY, int width, int height,
                           int destX, int destY) {
    const auto inside = [](const Texture2D& t, int x, int y, int w, int h) {
        // Written as x <= width - w, since x + w could overflow for large arguments; w and h are
        // known not to be negative by then.
        return x >= 0 && y >= 0 && w >= 0 && h >= 0 && x <= t.width_ - w && y <= t.height_ - h;
    };
    if (source.format_ != format_ || !inside(source, sourceX, sourceY, width, height) ||
        !inside(*this, destX, destY, width, height))
        throw std::invalid_argument("Texture2D::CopyPixels: the block lies outside a texture "
                                    "or the formats differ");
    const int bpp = BytesPerPixel();
    const std::size_t row = static_cast<std::size_t>(width) * bpp;
    // memcpy needs separate memory, so when the source is this same texture the two blocks must
    // not overlap.
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels_.data() + (static_cast<std::size_t>(destY + y) * width_ + destX) * bpp,
                    source.pixels_.data() +
                        (static_cast<std::size_t>(sourceY + y) * source.width_ + sourceX) * bpp,
                    row);
}

void Texture2D::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    const auto b = GraphicsDevice::ToBytes(color);
    const int bpp = BytesPerPixel();
    // An RGB24 texture takes only the first three bytes, which drops the alpha.
    std::memcpy(pixels_.data() + (static_cast<std::size_t>(y) * width_ + x) * bpp, b.data(),
                static_cast<std::size_t>(bpp));
}

std::shared_ptr<Texture2D> Texture2D::LoadPng(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (loaded == nullptr)
        throw std::runtime_error("Image " + path.string() + ": " + IMG_GetError());
    // Whatever the file holds, it becomes RGBA32, whose bytes lie in the order red, green, blue,
    // alpha on any machine, as pixels_ expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr)
        throw std::runtime_error("Image " + path.string() + ": " + SDL_GetError());
    auto texture = std::make_shared<Texture2D>(rgba->w, rgba->h, TextureFormat::RGBA32);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    // The source advances by pitch, which may include padding, and the target by packed rows from
    // the end: in a picture 3 high, row 0 lands in row 2.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(src + static_cast<std::size_t>(y) * rgba->pitch, row,
                    texture->pixels_.begin() +
                        static_cast<std::ptrdiff_t>((rgba->h - 1 - y) * row));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

namespace {

// Rows top-down, as SDL surfaces and PNG files keep them.
std::vector<std::uint8_t> TopDown(const std::vector<std::uint8_t>& bottomUp, int width, int height,
                                  int bpp) {
    std::vector<std::uint8_t> out(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(width) * bpp;
    for (int y = 0; y < height; ++y)
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                    out.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    return out;
}

} // namespace

void Texture2D::SavePng(const std::filesystem::path& path) const {
    const int bpp = BytesPerPixel();
    auto rows = TopDown(pixels_, width_, height_, bpp);
    // The surface borrows the bytes of rows without copying them, so rows must live until the
    // surface is freed; freeing the surface does not free them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        rows.data(), width_, height_, bpp * 8, width_ * bpp,
        bpp == 3 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
        throw std::runtime_error("Image " + path.string() + ": " + SDL_GetError());
    // The error is kept as text so that the surface can be freed before throwing.
    const std::string error = WritePng(surface, path);
    SDL_FreeSurface(surface);
    if (!error.empty())
        throw std::runtime_error("Image " + path.string() + ": " + error);
}

void Texture2D::Upload(SDL_Texture* texture) const {
    // Top-down RGBA a band of rows at a time, through one small buffer kept for the
    // next upload: no picture-sized copy to allocate, zero and free each time.
    constexpr int bandBytes = 256 * 1024;
    // One buffer serves every texture, so two uploads must not run at the same time on different
    // threads.
    static std::vector<std::uint8_t> band;
    const std::size_t outRow = static_cast<std::size_t>(width_) * 4;
    // A width of 1024 takes 4096 bytes a row, so a band has 64 rows. A row wider than the whole
    // band would give 0, which the clamp raises to 1, and a low picture needs no more than its
    // height.
    const int bandRows = std::clamp(bandBytes / (width_ * 4), 1, height_);
    band.resize(outRow * static_cast<std::size_t>(bandRows));
    const int bpp = BytesPerPixel();
    const std::size_t row = static_cast<std::size_t>(width_) * bpp;
    for (int top = 0; top < height_; top += bandRows) {
        // The last band may be shorter: a height of 150 goes up as 64, 64 and 22 rows.
        const int rows = std::min(bandRows, height_ - top);
        for (int r = 0; r < rows; ++r) {
            // top and r count down from the upper edge while the bytes start at the bottom: with
            // height 150, top 64 and r 0, row 85 is read.
            const std::uint8_t* from =
                pixels_.data() + static_cast<std::size_t>(height_ - 1 - top - r) * row;
            std::uint8_t* to = band.data() + static_cast<std::size_t>(r) * outRow;
            if (bpp == 4) {
                std::memcpy(to, from, row);
                continue;
            }
            RgbToOpaqueRgba(from, to, width_);
        }
        const SDL_Rect rect{0, top, width_, rows};
        SDL_UpdateTexture(texture, &rect, band.data(), width_ * 4);
    }
}

// Returns the texture for this device with the latest applied pixels in it, making or refilling it
// first if needed. The steps build on each other: retiring leaves t null, a null t leads to a new
// texture, and a new texture is marked for upload.
SDL_Texture* Texture2D::Native(GraphicsDevice& device) {
    SDL_Texture* t = texture_.On(device);
    if (t != nullptr && dirty_ && device.PendingUses(t)) {
        // What the deferred screen drew with the old pixels must show them: it keeps
        // the old texture, the new pixels go into a new one.
        device.Retire(t);
        // texture_ has to give up the old texture, which the device now keeps, before it is
        // assigned the new one below.
        texture_.Release();
        t = nullptr;
    }
    if (t == nullptr) {
        // Uploaded as RGBA whatever the format: every renderer samples that one.
        t = SDL_CreateTexture(device.Native(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                              width_, height_);
        if (t == nullptr)
            throw std::runtime_error(std::string("Texture2D: ") + SDL_GetError());
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        texture_ = DeviceTexture(t, device.Id());
        // A new texture has no picture yet, so it is filled even if Apply was not called.
        dirty_ = true;
    }
    if (dirty_) {
        // The device is told before the upload overwrites the old pixels.
        device.TextureChanged(t);
        Upload(t);
        dirty_ = false;
    }
    return t;
}

} // namespace Engine
