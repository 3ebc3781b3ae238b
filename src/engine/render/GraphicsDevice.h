#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/GraphicsDeviceDamage.h"
#include "engine/render/Rect.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class RenderTexture;
class SpriteImages;
class TextCache;

// Corners of a quad in target pixels (x right, y up), in the order
// bottom-left, top-left, top-right, bottom-right.
using Quad = std::array<Vector2, 4>;

// The drawing surface of a host: an SDL renderer (window or software) plus the
// render target in use. One device is current at a time; cameras and canvases
// draw through it. Does not own the SDL renderer.
class GraphicsDevice {
public:
    explicit GraphicsDevice(SDL_Renderer* renderer);
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    // Deferred screen: what is drawn to the screen is kept as a list and drawn only
    // when the screen's pixels are read (or a texture it uses changes or goes), so a
    // frame that nothing looks at costs no rasterising. Reads see exactly what
    // immediate drawing would have shown. For hosts with no one watching the screen.
    void SetDeferredScreen(bool deferred);
    bool DeferredScreen() const { return deferred_; }
    // Draws what the deferred screen holds now; called before a texture it may use
    // changes or is destroyed. Never throws.
    void FlushScreen() const noexcept;
    bool HasPendingScreen() const { return !pending_.empty(); }
    // Whether the deferred screen holds exactly the frame drawn last (from a clear,
    // with no texture changed since), so drawing it would change no pixel.
    bool PendingMatchesShown() const;
    // Throws away what the deferred screen holds, undrawn.
    void DropPendingScreen();
    // The screen's pixels may no longer be the frame drawn last (the window was
    // uncovered or resized): the next frame is drawn whatever it holds.
    void ForgetShownScreen() { shownValid_ = false; }
    // A texture's pixels changed, or it went (its address may come back as another):
    // the quads drawn with it differ from the last frame's, whatever else they share.
    void TextureChanged(const SDL_Texture* texture);
    // Whether what the deferred screen holds draws with this texture.
    bool PendingUses(const SDL_Texture* texture) const;
    // Takes a texture whose owner lets go of it (or is about to change its pixels)
    // while the deferred screen still draws with it: it lives on, unchanged, until
    // that screen is drawn or dropped. Unread frames then cost no rasterising.
    void Retire(SDL_Texture* texture);

    // Upright quads drawn as SDL rectangle copies and fills, which SDL's software
    // renderer blits many times faster than it rasterises triangles. Their edges are
    // sampled with the textures' linear filtering, as GPU renderers do, so they differ
    // a little from the triangles'; off keeps every pixel as the triangles draw it.
    void SetRectangleBlits(bool on) {
        // The same list draws other pixels now.
        shownValid_ = shownValid_ && on == rectangleBlits_;
        rectangleBlits_ = on;
    }
    bool RectangleBlits() const { return rectangleBlits_; }

    // On a screen that keeps its pixels from one frame to the next (a software
    // renderer's surface), a frame is drawn by redrawing only the boxes where its
    // list differs from the frame shown, clipped to them: the same pixels as drawing
    // it whole wherever the triangles draw. On by default for software renderers; off
    // draws every frame whole, as a renderer whose screen forgets its pixels must.
    void SetDamageDrawing(bool on) { damageDrawing_ = on; }
    bool DamageDrawing() const { return damageDrawing_; }
    // Pixels the screen drawn last redrew: all of them unless only its damage was.
    long long LastRedrawnPixels() const { return lastRedrawn_; }

    // The device drawing now, or nullptr when no host runs.
    static GraphicsDevice* Current();
    static bool IsAlive(std::uint64_t id);
    // The living device with that id, or nullptr.
    static GraphicsDevice* Find(std::uint64_t id);
    std::uint64_t Id() const { return id_; }
    SDL_Renderer* Native() const { return renderer_; }

    // Pixel size of the screen (window drawable or surface).
    int ScreenWidth() const;
    int ScreenHeight() const;
    // Pixel size of the current target.
    int TargetWidth() const;
    int TargetHeight() const;

    // nullptr draws to the screen.
    void SetTarget(RenderTexture* target);
    RenderTexture* Target() const { return target_; }

    void Clear(Color color);
    // A quad tinted by color; texture nullptr fills it flat. uv: per corner, 0..1
    // with v = 0 at the top of the image.
    void DrawQuad(const Quad& corners, SDL_Texture* texture, const Quad& uv, Color color);
    void DrawQuad(const Quad& corners, SDL_Texture* texture, Color color);

    // RGB24 rows bottom-up, from the current target; (x, y) is the lower-left pixel.
    std::vector<std::uint8_t> ReadPixelsRgb24(int x, int y, int width, int height) const;
    // The whole current target as a PNG; throws std::runtime_error on failure.
    void SavePng(const std::filesystem::path& path) const;

    static std::array<std::uint8_t, 4> ToBytes(Color color);

    // Images and text drawn on this device, kept as long as it lives.
    SpriteImages& Sprites();
    TextCache& Texts();

private:
    // A clear (texture unused) or a quad, with its corners already in SDL's pixels.
    struct ScreenCommand {
        bool clear = false;
        std::array<std::uint8_t, 4> color{};
        SDL_Texture* texture = nullptr;
        Quad corners{};
        Quad uv{};
        bool operator==(const ScreenCommand&) const = default;
    };
    void ClearNow(const std::array<std::uint8_t, 4>& bytes) const;
    // Draws the commands in order: clears as they come, upright quads as rectangles
    // when that is on, each run of the other quads on one texture as one geometry call.
    void DrawNow(const ScreenCommand* first, std::size_t count) const;
    // The SDL rectangle and whole-texel source of an upright quad; false for any other.
    bool AsRectangle(const ScreenCommand& command, SDL_FRect& box, SDL_Rect& source) const;
    void DrawRectangle(const ScreenCommand& command, const SDL_FRect& box,
                       const SDL_Rect& source) const;
    // Draws a frame to the screen, whole or where it differs from the one shown.
    void DrawScreen(const std::vector<ScreenCommand>& commands) const;
    // The boxes where commands differ from the frame shown; false when the whole
    // screen must be drawn (nothing known shown, other textures or size, much changed).
    bool FindDamage(const std::vector<ScreenCommand>& commands, int width, int height) const;
    void DrawDamage(const std::vector<ScreenCommand>& commands, int width, int height) const;

    SDL_Renderer* renderer_;
    RenderTexture* target_ = nullptr;
    std::uint64_t id_;
    GraphicsDevice* previous_;
    std::unique_ptr<SpriteImages> sprites_;
    std::unique_ptr<TextCache> texts_;
    bool deferred_ = false;
    bool rectangleBlits_ = false;
    bool damageDrawing_ = false;
    // SDL's software triangles overflow on large textured quads; see AppendQuad.
    bool softwareTriangles_ = false;
    // Mutable: reading pixels draws what is pending, which the reader sees as const.
    mutable std::vector<ScreenCommand> pending_;
    // The frame drawn last.
    mutable std::vector<ScreenCommand> shown_;
    mutable bool shownValid_ = false;
    mutable int shownWidth_ = 0;
    mutable int shownHeight_ = 0;
    mutable long long lastRedrawn_ = 0;
    // Kept for their storage: the damage found, the match behind it, the commands'
    // boxes and those of one damage box.
    mutable std::vector<PixelBox> damage_;
    mutable std::vector<PixelBox> boxes_;
    mutable ListMatch match_;
    mutable std::vector<ScreenCommand> clipped_;
    // Textures changed since the frame drawn last; past a few, all are taken as changed.
    mutable std::vector<const SDL_Texture*> changedTextures_;
    mutable bool allTexturesChanged_ = false;
    bool Changed(const SDL_Texture* texture) const;
    void NoteChanged(const SDL_Texture* texture) const;
    // Textures only the pending screen still uses; freed when it is drawn or dropped.
    mutable std::vector<SDL_Texture*> retired_;
    void FreeRetired() const noexcept;
};

} // namespace Engine
