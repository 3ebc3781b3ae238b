#pragma once

#include "engine/render/DeviceTexture.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

struct _TTF_Font;

namespace Engine {

class GraphicsDevice;

// The sans-serif font file that fontconfig picks ($QUILTOR_FONT, when set, names
// the file instead; a missing one is an error naming it).
// Throws std::runtime_error("No sans-serif font found through fontconfig ...")
// when there is none.
std::filesystem::path FindSansFont();
// Starts FindSansFont's work on a thread of its own (fontconfig reads its whole
// configuration first, a few milliseconds); the next FindSansFont takes its
// answer, or its error, unless QUILTOR_FONT changed meanwhile. A window starts
// it before the display, so the first text need not wait. No-op in a browser.
void StartFindingSansFont();

// Text drawn once per (text, pixel size) into a white texture on one device,
// tinted when drawn. Fonts are opened per pixel size on first use. A label that
// changes every second (a timer) would add a texture each time, so beyond
// Capacity entries the least recently used one is dropped.
class TextCache {
public:
    explicit TextCache(GraphicsDevice& device);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Entry {
        SDL_Texture* texture = nullptr; // nullptr for an empty text
        int width = 0;
        int height = 0;
    };
    // Lines break at '\n', and at spaces beyond wrapWidth pixels unless that is 0;
    // each line is placed by alignment (0 left, 1 centre, 2 right).
    // Throws when no font exists at all; a text that cannot be drawn otherwise
    // gives an empty entry and one line on stderr.
    Entry Get(const std::string& text, int pixelSize, int alignment = 0, int wrapWidth = 0);
    // Line height in pixels of the font at that size.
    int LineHeight(int pixelSize);
    std::size_t Size() const { return entries_.size(); }
    static constexpr std::size_t Capacity = 256;

private:
    _TTF_Font* Font(int pixelSize);

    struct Stored {
        DeviceTexture texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastUse = 0;
    };
    void Evict();

    GraphicsDevice& device_;
    std::uint64_t uses_ = 0;
    std::filesystem::path fontPath_;
    std::map<int, _TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, int, int>, Stored> entries_;
};

} // namespace Engine
