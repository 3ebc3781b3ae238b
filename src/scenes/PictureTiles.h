#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

#include <limits>
#include <memory>

namespace Engine {
class Image;
class Node;
class Texture2D;
} // namespace Engine

namespace Vantor::Quiltor {

// Shows the picture of an image as a grid of smaller tiles beneath it. SDL's
// software renderer (headless runs, windows without a GPU) overflows when it
// draws one large texture scaled down, so the board picture of the win panel
// is drawn in pieces; the image itself keeps the picture and stays invisible.
//
// The picture is the camera's whole view: mostly background around the board,
// with the board off its middle, and on a wide screen far wider than the panel.
// So the tiles show only the part that differs from the background (with a
// small margin), centred on the image, and shrunk evenly when that part would
// exceed `maxSize` (canvas units); never enlarged.
class PictureTiles final : public Engine::CloneableComponent<PictureTiles> {
public:
    static constexpr int Grid = 3;
    // Margin kept around the content, in canvas units of the image as shown
    // (12 pixels of a picture shown at 0.6), whatever the picture's resolution.
    static constexpr float Margin = 7.2f;

    explicit PictureTiles(Engine::Image& source,
                          Engine::Vector2 maxSize = {std::numeric_limits<float>::max(),
                                                     std::numeric_limits<float>::max()})
        : source_(&source), maxSize_(maxSize) {}
    PictureTiles(const PictureTiles&) = default;

    // The node the tiles hang under, sized and centred on the image; null
    // while there is no picture.
    Engine::Node* Frame() const;
    // A rounded border of `width` canvas units drawn round the tiles.
    void SetBorder(Engine::Color color, float width, float radius) {
        borderColor_ = color;
        borderWidth_ = width;
        borderRadius_ = radius;
    }

protected:
    void Update() override;
    // Hidden, the tiles let go of their textures: they are cut anew when shown.
    void OnDisable() override;

private:
    void Rebuild();

    Engine::Image* source_;
    Engine::Vector2 maxSize_;
    // Not an owner: the picture goes as soon as the image lets go of it.
    std::weak_ptr<Engine::Texture2D> shown_;
    bool stale_ = false;
    Engine::Vector2 shownSize_;
    Engine::Color borderColor_;
    float borderWidth_ = 0.0f;
    float borderRadius_ = 0.0f;
};

} // namespace Vantor::Quiltor
