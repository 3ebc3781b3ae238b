#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace Engine {
class Image;
class Texture2D;
} // namespace Engine

namespace Vantor::Quiltor {

// Shows the picture of an image as a grid of smaller tiles beneath it. SDL's
// software renderer (headless runs, windows without a GPU) overflows when it
// draws one large texture scaled down, so the board picture of the win panel
// is drawn in pieces; the image itself keeps the picture and stays invisible.
class PictureTiles final : public Engine::CloneableComponent<PictureTiles> {
public:
    static constexpr int Grid = 3;

    explicit PictureTiles(Engine::Image& source) : source_(&source) {}
    PictureTiles(const PictureTiles&) = default;

protected:
    void Update() override;

private:
    void Rebuild();

    Engine::Image* source_;
    std::shared_ptr<Engine::Texture2D> shown_;
};

} // namespace Vantor::Quiltor
