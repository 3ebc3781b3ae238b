#pragma once

#include "engine/render/DeviceTexture.h"
#include "engine/render/SpriteShape.h"

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Engine {

class GraphicsDevice;

// The white shape images under Sprites/, uploaded to one device with a chain of
// halved sizes, so that a small sprite samples an image near its drawn size and
// its edges stay smooth.
class SpriteImages {
public:
    explicit SpriteImages(GraphicsDevice& device);

    // The level of the image at least widthPixels wide (the largest when none is),
    // nullptr when the image cannot be loaded (reported once on stderr).
    SDL_Texture* Shape(SpriteShape shape, float widthPixels);
    SDL_Texture* Image(const std::string& name, float widthPixels);

    static std::string FileName(SpriteShape shape);

private:
    struct Level {
        DeviceTexture texture;
        int width = 0;
        int height = 0;
    };
    const std::vector<Level>& Load(const std::string& name);
    SDL_Texture* Pick(const std::vector<Level>& levels, float widthPixels) const;

    GraphicsDevice& device_;
    std::map<std::string, std::vector<Level>> images_;
    // The levels of each grid shape in images_, once loaded (map entries stay put).
    std::array<const std::vector<Level>*, 3> shapes_{};
};

} // namespace Engine
