/*
 * Finds a sans-serif font file and turns texts into cached textures. The look-up can be started
 * early on another thread; FindSansFont then collects its result or does the work itself.
 * TextCache asks for the path when it first opens a font, keeps one open font per pixel size, and
 * renders a text only when its key is not stored. A use counter stamps entries so that the stalest
 * can be dropped.
 */
#include "engine/render/Fonts.h"

#include "engine/render/GraphicsDevice.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <future>
#include <iostream>
#include <stdexcept>

namespace Engine {

namespace {

std::string FontVariable() {
    const char* env = std::getenv("QUILTOR_FONT");
    return env != nullptr ? env : "";
}

std::filesystem::path LookUpSansFont(const std::string& env) {
    std::error_code ec;
    if (!env.empty()) {
        // A named file that is missing is an error, with no fall back to fontconfig.
        if (!std::filesystem::is_regular_file(env, ec))
            throw std::runtime_error("Font file " + env + " (from QUILTOR_FONT) does not exist");
        return env;
    }
    std::filesystem::path found;
#ifdef __EMSCRIPTEN__
    // The page has no fontconfig; its data file carries the font.
    found = "/fonts/sans.ttf";
#else
    if (FcInit()) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr)
                found = reinterpret_cast<const char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        // Looked up once per device; keeping fontconfig's tables would only hold memory.
        FcFini();
    }
#endif
    if (found.empty() || !std::filesystem::is_regular_file(found, ec))
        throw std::runtime_error("No sans-serif font found through fontconfig (install "
                                 "fonts-dejavu-core or set QUILTOR_FONT to a .ttf file)");
    return found;
}

// Started and taken on the caller's thread; the look-up itself runs on its own.
struct PendingLookup {
    // The value the look-up was started with, kept to compare when the answer is collected.
    std::string env;
    std::future<std::filesystem::path> found;
};
PendingLookup pending;

} // namespace

void StartFindingSansFont() {
#ifndef __EMSCRIPTEN__
    // An answer not yet collected stays; a second start does nothing.
    if (pending.found.valid())
        return;
    pending.env = FontVariable();
    pending.found = std::async(std::launch::async, LookUpSansFont, pending.env);
#endif
}

std::filesystem::path FindSansFont() {
    const std::string env = FontVariable();
    if (pending.found.valid()) {
        // Moving it out leaves pending empty, so a future is used once and later calls look up
        // afresh. get() also rethrows the look-up's error.
        auto found = std::move(pending.found);
        // A look-up started before QUILTOR_FONT changed answers another question.
        if (pending.env == env)
            return found.get();
        // Waits for the outdated look-up to end, so its FcFini cannot run in the middle of the new
        // one; its result or error is dropped.
        found.wait();
    }
    return LookUpSansFont(env);
}

TextCache::TextCache(GraphicsDevice& device) : device_(device) {}

TextCache::~TextCache() {
    for (auto& [size, font] : fonts_)
        if (font != nullptr)
            TTF_CloseFont(font);
}

_TTF_Font* TextCache::Font(int pixelSize) {
    // A stored nullptr counts as found, so a size that failed is not tried again.
    if (auto it = fonts_.find(pixelSize); it != fonts_.end())
        return it->second;
    if (fontPath_.empty())
        fontPath_ = FindSansFont();
    if (!TTF_WasInit() && TTF_Init() != 0)
        throw std::runtime_error(std::string("Text: cannot start SDL_ttf: ") + TTF_GetError());
    // nullptr (remembered) when the font cannot be had at this size.
    TTF_Font* font = TTF_OpenFont(fontPath_.string().c_str(), pixelSize);
    fonts_[pixelSize] = font;
    return font;
}

int TextCache::LineHeight(int pixelSize) {
    return TTF_FontLineSkip(Font(pixelSize));
}

void TextCache::Evict() {
    if (entries_.size() < Capacity)
        return;
    // A plain scan for the smallest stamp; erasing the entry also resets its DeviceTexture.
    auto oldest = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->second.lastUse < oldest->second.lastUse)
            oldest = it;
    entries_.erase(oldest);
}

TextCache::Entry TextCache::Get(const std::string& text, int pixelSize, int alignment,
                                int wrapWidth) {
    if (text.empty() || pixelSize <= 0)
        return {};
    // Negative widths become 0 before the key is made, so they share one entry.
    wrapWidth = std::max(wrapWidth, 0);
    const auto key = std::make_tuple(text, pixelSize, alignment, wrapWidth);
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUse = ++uses_;
        return {it->second.texture.On(device_), it->second.width, it->second.height};
    }
    // Makes room before the insertion, which keeps the map within Capacity.
    Evict();
    TTF_Font* font = Font(pixelSize);
    SDL_Surface* surface = nullptr;
    if (font != nullptr) {
        // The font is shared by all texts of its size, so the alignment has to be set again before
        // each rendering.
        TTF_SetFontWrappedAlign(font, alignment == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                      : alignment == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                       : TTF_WRAPPED_ALIGN_LEFT);
        surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                 static_cast<Uint32>(wrapWidth));
    }
    SDL_Texture* texture =
        surface != nullptr ? SDL_CreateTextureFromSurface(device_.Native(), surface) : nullptr;
    if (texture == nullptr) {
        // A text that cannot be drawn (a size the font cannot take, too large) shows
        // nothing; one line says why, and the empty entry keeps it from repeating.
        std::cerr << "Text \"" << text << "\" at " << pixelSize
                  << " px: " << (surface == nullptr ? TTF_GetError() : SDL_GetError()) << "\n";
        if (surface != nullptr)
            SDL_FreeSurface(surface);
        // Stamped like a drawn text, so it ages and can be evicted; after that the text is tried
        // again.
        entries_[key] = Stored{DeviceTexture(), 0, 0, ++uses_};
        return {};
    }
    // Takes the size from the surface, which is freed on the next line.
    Stored stored{DeviceTexture(texture, device_.Id()), surface->w, surface->h, ++uses_};
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    auto& slot = entries_[key] = std::move(stored);
    // The texture stays owned by the cache, and a later Get may evict it, so callers should ask
    // again rather than keep the pointer.
    return {slot.texture.On(device_), slot.width, slot.height};
}

} // namespace Engine
