#include "engine/render/GraphicsDevice.h"

#include "engine/render/Fonts.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteImages.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

GraphicsDevice* current = nullptr;
std::uint64_t nextId = 1;

std::map<std::uint64_t, GraphicsDevice*>& Alive() {
    static std::map<std::uint64_t, GraphicsDevice*> devices;
    return devices;
}

std::uint8_t ToByte(float v) {
    // NaN counts as 0, like a value below the range.
    if (!(v > 0.0f))
        return 0;
    if (v >= 1.0f)
        return 255;
    return static_cast<std::uint8_t>(std::lround(v * 255.0f));
}

} // namespace

GraphicsDevice::GraphicsDevice(SDL_Renderer* renderer)
    : renderer_(renderer), id_(nextId++), previous_(current) {
    if (renderer_ == nullptr)
        throw std::invalid_argument("GraphicsDevice: no SDL renderer");
    Alive()[id_] = this;
    SDL_RendererInfo info{};
    softwareTriangles_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // A software renderer draws into a surface that keeps its pixels; a GPU's back
    // buffer is undefined after each present.
    damageDrawing_ = softwareTriangles_;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    current = this;
}

GraphicsDevice::~GraphicsDevice() {
    // Nobody can read this screen any more: nothing pending needs drawing.
    pending_.clear();
    FreeRetired();
    texts_.reset();
    sprites_.reset();
    Alive().erase(id_);
    if (current == this) {
        // Back to the device that was current before, if it still exists.
        current = nullptr;
        for (const auto& [id, device] : Alive())
            if (device == previous_)
                current = device;
    }
}

GraphicsDevice* GraphicsDevice::Current() {
    return current;
}

bool GraphicsDevice::IsAlive(std::uint64_t id) {
    return Alive().count(id) != 0;
}

GraphicsDevice* GraphicsDevice::Find(std::uint64_t id) {
    const auto found = Alive().find(id);
    return found != Alive().end() ? found->second : nullptr;
}

namespace {

// SDL reports the current target's size, so the screen's needs the target off.
void ScreenSizeOf(SDL_Renderer* renderer, int& w, int& h) {
    SDL_Texture* saved = SDL_GetRenderTarget(renderer);
    if (saved == nullptr) {
        SDL_GetRendererOutputSize(renderer, &w, &h);
        return;
    }
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_SetRenderTarget(renderer, saved);
}

} // namespace

int GraphicsDevice::ScreenWidth() const {
    int w = 0;
    int h = 0;
    ScreenSizeOf(renderer_, w, h);
    return w;
}

int GraphicsDevice::ScreenHeight() const {
    int w = 0;
    int h = 0;
    ScreenSizeOf(renderer_, w, h);
    return h;
}

int GraphicsDevice::TargetWidth() const {
    return target_ != nullptr ? target_->Width() : ScreenWidth();
}

int GraphicsDevice::TargetHeight() const {
    return target_ != nullptr ? target_->Height() : ScreenHeight();
}

void GraphicsDevice::SetTarget(RenderTexture* target) {
    SDL_Texture* native = target != nullptr ? target->NativeTarget(*this) : nullptr;
    // Drawing into a texture changes its pixels.
    if (target != nullptr)
        TextureChanged(native);
    if (SDL_SetRenderTarget(renderer_, native) != 0)
        throw std::runtime_error(std::string("Render target: ") + SDL_GetError());
    target_ = target;
}

SpriteImages& GraphicsDevice::Sprites() {
    if (!sprites_)
        sprites_ = std::make_unique<SpriteImages>(*this);
    return *sprites_;
}

TextCache& GraphicsDevice::Texts() {
    if (!texts_)
        texts_ = std::make_unique<TextCache>(*this);
    return *texts_;
}

std::array<std::uint8_t, 4> GraphicsDevice::ToBytes(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

void GraphicsDevice::SetDeferredScreen(bool deferred) {
    if (!deferred)
        FlushScreen();
    deferred_ = deferred;
}

void GraphicsDevice::FlushScreen() const noexcept {
    if (pending_.empty())
        return;
    // Taken out first: drawing must not find the list it is drawing still pending.
    std::vector<ScreenCommand> commands;
    commands.swap(pending_);
    // Switching to the screen cannot fail; this runs from destructors, so it must not throw.
    SDL_Texture* saved = SDL_GetRenderTarget(renderer_);
    if (saved != nullptr)
        SDL_SetRenderTarget(renderer_, nullptr);
    DrawScreen(commands);
    shown_ = commands;
    changedTextures_.clear();
    allTexturesChanged_ = false;
    shownValid_ = true;
    if (saved != nullptr)
        SDL_SetRenderTarget(renderer_, saved);
    // Keeps the list's storage for the next frame.
    commands.clear();
    if (pending_.empty())
        pending_.swap(commands);
    FreeRetired();
}

bool GraphicsDevice::PendingMatchesShown() const {
    return shownValid_ && !allTexturesChanged_ && !pending_.empty() && pending_.front().clear &&
           pending_ == shown_ &&
           std::none_of(pending_.begin(), pending_.end(),
                        [this](const ScreenCommand& c) { return Changed(c.texture); });
}

void GraphicsDevice::DropPendingScreen() {
    pending_.clear();
    FreeRetired();
}

bool GraphicsDevice::PendingUses(const SDL_Texture* texture) const {
    return texture != nullptr &&
           std::any_of(pending_.begin(), pending_.end(),
                       [texture](const ScreenCommand& c) { return c.texture == texture; });
}

void GraphicsDevice::Retire(SDL_Texture* texture) {
    if (texture != nullptr)
        retired_.push_back(texture);
}

void GraphicsDevice::TextureChanged(const SDL_Texture* texture) {
    NoteChanged(texture);
}

void GraphicsDevice::NoteChanged(const SDL_Texture* texture) const {
    if (allTexturesChanged_ || Changed(texture))
        return;
    // Headless frames nobody reads leave the list growing: a whole frame is cheaper then.
    constexpr std::size_t MaxKept = 64;
    if (changedTextures_.size() >= MaxKept) {
        changedTextures_.clear();
        allTexturesChanged_ = true;
        return;
    }
    changedTextures_.push_back(texture);
}

bool GraphicsDevice::Changed(const SDL_Texture* texture) const {
    return texture != nullptr &&
           (allTexturesChanged_ || std::find(changedTextures_.begin(), changedTextures_.end(),
                                             texture) != changedTextures_.end());
}

void GraphicsDevice::FreeRetired() const noexcept {
    if (!pending_.empty())
        return;
    for (SDL_Texture* texture : retired_) {
        // The frame shown drew with it; another texture may come at its address.
        NoteChanged(texture);
        SDL_DestroyTexture(texture);
    }
    retired_.clear();
}

void GraphicsDevice::ClearNow(const std::array<std::uint8_t, 4>& b) const {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, b[0], b[1], b[2], b[3]);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

namespace {

// Upright and unturned: bottom-left, top-left, top-right, bottom-right with y down.
bool Upright(const Quad& p) {
    return p[0].x == p[1].x && p[2].x == p[3].x && p[1].y == p[2].y && p[0].y == p[3].y &&
           p[1].x < p[3].x && p[1].y < p[0].y;
}

// The point at (u, v) of a quad, u along corner 0 to 3 and v along 0 to 1, times
// (sx, sy). Worked in double and rounded to 1/256: SDL truncates pixel and texel
// positions, and a cut on a whole one must not land a hair below it.
std::pair<double, double> At(const Quad& q, double u, double v, double sx, double sy) {
    const auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
    const double x = lerp(lerp(q[0].x, q[3].x, u), lerp(q[1].x, q[2].x, u), v);
    const double y = lerp(lerp(q[0].y, q[3].y, u), lerp(q[1].y, q[2].y, u), v);
    return {std::round(x * sx * 256.0) / 256.0, std::round(y * sy * 256.0) / 256.0};
}

// SDL's software renderer steps texture coordinates through a triangle in 32-bit
// integers: a texel coordinate times twice the triangle's area in half pixels.
// Past 2^31 it reads outside the texture and crashes (a long text line, a full
// screen image on a large picture). Such quads are cut into pieces under that;
// the number of pieces along each side, {1, 1} when none are needed.
std::pair<int, int> SoftwarePieces(const Quad& q, int textureWidth, int textureHeight) {
    const double along = Vector2::Distance(q[0], q[3]);
    const double across = Vector2::Distance(q[0], q[1]);
    const double load = static_cast<double>(std::max(textureWidth, textureHeight)) * 4.0 *
                        (along + 1.0) * (across + 1.0) / static_cast<double>(1 << 30);
    if (!(load > 1.0))
        return {1, 1};
    // The long side is cut first, so a line of text becomes strips.
    const double ratio = (along + 1.0) / (across + 1.0);
    const double nu = std::clamp(std::ceil(std::sqrt(load * ratio)), 1.0, 4096.0);
    const double nv = std::clamp(std::ceil(load / nu), 1.0, 4096.0);
    return {static_cast<int>(nu), static_cast<int>(nv)};
}

// n pieces of 0..1 whose cuts fall on whole texels between the two texel
// coordinates: SDL takes texture points as whole texels, so a cut between two
// would shift the piece's picture by one.
std::vector<double> Cuts(int n, double fromTexel, double toTexel) {
    std::vector<double> cuts{0.0};
    const double span = toTexel - fromTexel;
    for (int i = 1; i < n; ++i) {
        const double t = static_cast<double>(i) / n;
        const double snapped =
            std::abs(span) >= 1.0 ? (std::round(fromTexel + span * t) - fromTexel) / span : t;
        if (snapped > cuts.back() && snapped < 1.0)
            cuts.push_back(snapped);
    }
    cuts.push_back(1.0);
    return cuts;
}

void AppendVertices(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices,
                    const Quad& corners, const Quad& uv, SDL_Color color) {
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i)
        vertices.push_back(SDL_Vertex{SDL_FPoint{corners[i].x, corners[i].y}, color,
                                      SDL_FPoint{uv[i].x, uv[i].y}});
    // Split along bottom-left to top-right: the triangles' own pixels.
    for (const int i : {0, 1, 2, 0, 2, 3})
        indices.push_back(base + i);
}

// One quad's triangles, in pieces where software triangles need them.
void AppendQuad(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, const Quad& corners,
                const Quad& uv, SDL_Color color, SDL_Texture* texture, bool softwareTriangles) {
    int tw = 0;
    int th = 0;
    if (!softwareTriangles || texture == nullptr ||
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0)
        return AppendVertices(vertices, indices, corners, uv, color);
    const auto [nu, nv] = SoftwarePieces(corners, tw, th);
    if (nu == 1 && nv == 1)
        return AppendVertices(vertices, indices, corners, uv, color);
    const std::vector<double> us = Cuts(nu, uv[0].x * tw, uv[3].x * tw);
    const std::vector<double> vs = Cuts(nv, uv[0].y * th, uv[1].y * th);
    Quad pieceCorners{};
    Quad pieceUv{};
    for (std::size_t i = 0; i + 1 < us.size(); ++i)
        for (std::size_t j = 0; j + 1 < vs.size(); ++j) {
            const double u[4] = {us[i], us[i], us[i + 1], us[i + 1]};
            const double v[4] = {vs[j], vs[j + 1], vs[j + 1], vs[j]};
            for (int k = 0; k < 4; ++k) {
                const auto [x, y] = At(corners, u[k], v[k], 1.0, 1.0);
                pieceCorners[k] = Vector2{static_cast<float>(x), static_cast<float>(y)};
                // A hair into the texel, so that SDL's truncation finds the one meant;
                // SDL refuses coordinates past 1.
                const auto [tx, ty] = At(uv, u[k], v[k], tw, th);
                pieceUv[k] = Vector2{static_cast<float>(std::min(1.0, (tx + 1.0 / 128) / tw)),
                                     static_cast<float>(std::min(1.0, (ty + 1.0 / 128) / th))};
            }
            AppendVertices(vertices, indices, pieceCorners, pieceUv, color);
        }
}

} // namespace

bool GraphicsDevice::AsRectangle(const ScreenCommand& c, SDL_FRect& box, SDL_Rect& source) const {
    const Quad& p = c.corners;
    if (!Upright(p))
        return false;
    box = SDL_FRect{p[1].x, p[1].y, p[3].x - p[1].x, p[0].y - p[1].y};
    if (c.texture == nullptr)
        return true;
    const Quad& uv = c.uv;
    if (!Upright(uv))
        return false;
    // SDL takes the source in whole texels.
    int w = 0;
    int h = 0;
    SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h);
    const float sx = uv[1].x * static_cast<float>(w);
    const float sy = uv[1].y * static_cast<float>(h);
    const float sw = uv[3].x * static_cast<float>(w) - sx;
    const float sh = uv[0].y * static_cast<float>(h) - sy;
    source = SDL_Rect{static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(sw),
                      static_cast<int>(sh)};
    return static_cast<float>(source.x) == sx && static_cast<float>(source.y) == sy &&
           static_cast<float>(source.w) == sw && static_cast<float>(source.h) == sh;
}

void GraphicsDevice::DrawRectangle(const ScreenCommand& c, const SDL_FRect& given,
                                   const SDL_Rect& source) const {
    SDL_FRect box = given;
    if (softwareTriangles_) {
        // SDL's software renderer cuts each edge and width down to whole pixels on
        // its own, which opens seams between neighbours. Each edge here takes the
        // pixels its triangles would: the edge set down to a half pixel, then the
        // pixels whose centres it covers.
        const auto edge = [](float e) { return std::ceil(std::floor(e * 2.0f) / 2.0f - 0.5f); };
        const float left = edge(given.x);
        const float top = edge(given.y);
        box = SDL_FRect{left, top, edge(given.x + given.w) - left, edge(given.y + given.h) - top};
    }
    if (c.texture == nullptr) {
        SDL_SetRenderDrawColor(renderer_, c.color[0], c.color[1], c.color[2], c.color[3]);
        SDL_RenderFillRectF(renderer_, &box);
        return;
    }
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(c.texture, c.color[0], c.color[1], c.color[2]);
    SDL_SetTextureAlphaMod(c.texture, c.color[3]);
    SDL_RenderCopyF(renderer_, c.texture, &source, &box);
}

void GraphicsDevice::DrawNow(const ScreenCommand* first, std::size_t count) const {
    // The vertices of the run being drawn; kept for their storage.
    static std::vector<SDL_Vertex> vertices;
    static std::vector<int> indices;
    SDL_FRect box{};
    SDL_Rect source{};
    const ScreenCommand* const end = first + count;
    for (const ScreenCommand* c = first; c != end;) {
        if (c->clear) {
            ClearNow(c->color);
            ++c;
            continue;
        }
        if (rectangleBlits_ && AsRectangle(*c, box, source)) {
            DrawRectangle(*c, box, source);
            ++c;
            continue;
        }
        vertices.clear();
        indices.clear();
        SDL_Texture* const texture = c->texture;
        for (; c != end && !c->clear && c->texture == texture; ++c) {
            if (rectangleBlits_ && AsRectangle(*c, box, source))
                break;
            const SDL_Color color{c->color[0], c->color[1], c->color[2], c->color[3]};
            AppendQuad(vertices, indices, c->corners, c->uv, color, texture, softwareTriangles_);
        }
        if (texture != nullptr)
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    }
}

namespace {

// Whole pixels a quad may touch on a screen of that size: SDL truncates and rounds
// its corners, so a pixel more on each side.
PixelBox BoxOf(const Quad& corners, int width, int height) {
    const PixelBox screen{0, 0, width, height};
    float x0 = corners[0].x;
    float y0 = corners[0].y;
    float x1 = x0;
    float y1 = y0;
    for (const Vector2& p : corners) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return screen;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    const auto pixel = [](float v, int limit) {
        return static_cast<int>(std::clamp(static_cast<double>(v), -2.0, limit + 2.0));
    };
    const PixelBox box{pixel(std::floor(x0), width) - 1, pixel(std::floor(y0), height) - 1,
                       pixel(std::ceil(x1), width) + 1, pixel(std::ceil(y1), height) + 1};
    return box.Intersection(screen);
}

// Edits past this and the frame is drawn whole: finding them costs more than it saves.
constexpr std::size_t MaxDamageEdits = 512;
// Damage boxes drawn one after another, how near two come before they are one, and
// the height of the strips they are cut into.
constexpr std::size_t MaxDamageBoxes = 32;
constexpr int DamageBoxGap = 16;
constexpr int DamageStrip = 32;

} // namespace

bool GraphicsDevice::FindDamage(const std::vector<ScreenCommand>& commands, int width,
                                int height) const {
    damage_.clear();
    if (!shownValid_ || allTexturesChanged_ || width != shownWidth_ || height != shownHeight_ ||
        shown_.empty() || commands.empty() || !shown_.front().clear ||
        shown_.front() != commands.front())
        return false;
    // Both start with the same clear: the quads after it are compared.
    const ScreenCommand* a = shown_.data() + 1;
    const ScreenCommand* b = commands.data() + 1;
    std::size_t n = shown_.size() - 1;
    std::size_t m = commands.size() - 1;
    // A quad drawn with a texture that changed is drawn anew.
    const auto same = [this](const ScreenCommand& x, const ScreenCommand& y) {
        return x == y && !Changed(x.texture);
    };
    while (n > 0 && m > 0 && same(*a, *b)) {
        ++a;
        ++b;
        --n;
        --m;
    }
    while (n > 0 && m > 0 && same(a[n - 1], b[m - 1])) {
        --n;
        --m;
    }
    if (!match_.Run(a, n, b, m, MaxDamageEdits, same))
        return false;
    std::vector<PixelBox> changed;
    for (std::size_t i = 0; i < n; ++i)
        if (!match_.KeptA()[i])
            changed.push_back(BoxOf(a[i].corners, width, height));
    for (std::size_t j = 0; j < m; ++j)
        if (!match_.KeptB()[j])
            changed.push_back(BoxOf(b[j].corners, width, height));
    damage_ = CoverBoxes(changed, MaxDamageBoxes, DamageBoxGap, DamageStrip);
    long long area = 0;
    for (const PixelBox& box : damage_)
        area += box.Area();
    return area * 2 <= static_cast<long long>(width) * height;
}

void GraphicsDevice::DrawDamage(const std::vector<ScreenCommand>& commands, int width,
                                int height) const {
    lastRedrawn_ = 0;
    const std::array<std::uint8_t, 4>& clear = commands.front().color;
    boxes_.clear();
    for (const ScreenCommand& c : commands)
        boxes_.push_back(BoxOf(c.corners, width, height));
    for (const PixelBox& box : damage_) {
        // Each box is cleared and drawn alone, as the whole screen would be.
        const SDL_Rect clip{box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0};
        SDL_RenderSetClipRect(renderer_, &clip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clear[0], clear[1], clear[2], clear[3]);
        SDL_RenderFillRect(renderer_, &clip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        clipped_.clear();
        for (std::size_t i = 1; i < commands.size(); ++i)
            if (boxes_[i].Intersects(box))
                clipped_.push_back(commands[i]);
        DrawNow(clipped_.data(), clipped_.size());
        lastRedrawn_ += box.Area();
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void GraphicsDevice::DrawScreen(const std::vector<ScreenCommand>& commands) const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    if (damageDrawing_ && FindDamage(commands, width, height)) {
        DrawDamage(commands, width, height);
    } else {
        DrawNow(commands.data(), commands.size());
        lastRedrawn_ = static_cast<long long>(width) * height;
    }
    shownWidth_ = width;
    shownHeight_ = height;
}

void GraphicsDevice::Clear(Color color) {
    if (deferred_ && target_ == nullptr) {
        // The whole screen is overwritten: what was pending can never be seen.
        pending_.clear();
        FreeRetired();
        ScreenCommand c;
        c.clear = true;
        c.color = ToBytes(color);
        pending_.push_back(c);
        return;
    }
    // Drawn past the list: the screen no longer shows the frame drawn last.
    if (target_ == nullptr)
        shownValid_ = false;
    ClearNow(ToBytes(color));
}

void GraphicsDevice::DrawQuad(const Quad& corners, SDL_Texture* texture, Color color) {
    DrawQuad(corners, texture, Quad{Vector2{0, 1}, Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}},
             color);
}

void GraphicsDevice::DrawQuad(const Quad& corners, SDL_Texture* texture, const Quad& uv,
                              Color color) {
    ScreenCommand c;
    c.color = ToBytes(color);
    if (c.color[3] == 0)
        return;
    c.texture = texture;
    c.uv = uv;
    const float height = static_cast<float>(TargetHeight());
    for (int i = 0; i < 4; ++i)
        c.corners[i] = Vector2{corners[i].x, height - corners[i].y};
    if (deferred_ && target_ == nullptr) {
        pending_.push_back(c);
        return;
    }
    if (target_ == nullptr)
        shownValid_ = false;
    DrawNow(&c, 1);
}

std::vector<std::uint8_t> GraphicsDevice::ReadPixelsRgb24(int x, int y, int width,
                                                          int height) const {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 3);
    if (width <= 0 || height <= 0)
        return out;
    if (target_ == nullptr)
        FlushScreen();
    const SDL_Rect rect{x, TargetHeight() - (y + height), width, height};
    if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGB24, out.data(), width * 3) != 0)
        throw std::runtime_error(std::string("Reading pixels: ") + SDL_GetError());
    // Turned upside down in place: a second picture-sized buffer costs more than the swaps.
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(out.begin() + static_cast<std::ptrdiff_t>(top * row),
                         out.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         out.begin() + static_cast<std::ptrdiff_t>(bottom * row));
    return out;
}

void GraphicsDevice::SavePng(const std::filesystem::path& path) const {
    if (target_ == nullptr)
        FlushScreen();
    const int w = TargetWidth();
    const int h = TargetHeight();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 3);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(), w * 3) != 0)
        throw std::runtime_error(std::string("Screenshot: ") + SDL_GetError());
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 24, w * 3, SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr)
        throw std::runtime_error(std::string("Screenshot: ") + SDL_GetError());
    const std::string error = WritePng(surface, path);
    SDL_FreeSurface(surface);
    if (!error.empty())
        throw std::runtime_error("Screenshot " + path.string() + ": " + error);
}

} // namespace Engine
