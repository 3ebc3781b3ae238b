/*
 * Keeps a grid of small textures in step with the picture of an image. Update compares the picture
 * and the image's size with what was last shown and calls Rebuild on a difference. Rebuild crops
 * the picture with ContentBox, scales the crop down to fit, and replaces the border and tile nodes
 * under the image. OnDisable drops the tile textures and sets stale_, which makes the next Update
 * cut them again.
 */
#include "scenes/PictureTiles.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace Vantor::Quiltor {

namespace {

struct PixelBox {
    int x0, y0, x1, y1; // x1, y1 past the end
};

// The pixels that differ from the corner's colour (the background) by more than
// 2 in a colour channel, with a margin; the whole picture when nothing differs.
PixelBox ContentBox(const Engine::Texture2D& picture, int margin) {
    const int w = picture.Width(), h = picture.Height();
    // The comparison reads three channels, so a pixel must have at least 3 bytes. The picture must
    // not be empty either, as its first pixel serves as the background; Rebuild returns early for
    // empty ones.
    const int bpp = picture.BytesPerPixel();
    const std::uint8_t* pixels = picture.RawData().data();
    const std::uint8_t* background = pixels;
    const auto differs = [background](const std::uint8_t* p) {
        for (int c = 0; c < 3; ++c)
            if (std::abs(p[c] - background[c]) > 2)
                return true;
        return false;
    };
    // Starts inside out, so the first row with content sets all four sides through min and max. If
    // no row has content it stays that way, which the test after the loop detects.
    PixelBox box{w, h, 0, 0};
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * w * bpp;
        int first = 0;
        while (first < w && !differs(row + static_cast<std::size_t>(first) * bpp))
            ++first;
        if (first == w)
            continue;
        // From the right only down to what the box already spans: the middle of
        // the board cannot widen it.
        int last = w - 1;
        // With box.x1 at 80 in a picture 100 wide, only columns 99 to 80 are tested; if none
        // differs, last ends at 79 and x1 stays 80. Stopping at first is enough because that pixel
        // is known to differ.
        while (last >= box.x1 && last > first &&
               !differs(row + static_cast<std::size_t>(last) * bpp))
            --last;
        box.x0 = std::min(box.x0, first);
        box.x1 = std::max(box.x1, last + 1);
        box.y0 = std::min(box.y0, y);
        // Rows run upwards in y, so the latest row with content sets the end; blank rows in
        // between stay inside the box.
        box.y1 = y + 1;
    }
    if (box.x1 <= box.x0)
        return {0, 0, w, h};
    return {std::max(0, box.x0 - margin), std::max(0, box.y0 - margin),
            std::min(w, box.x1 + margin), std::min(h, box.y1 + margin)};
}

} // namespace

Engine::Node* PictureTiles::Frame() const {
    for (Engine::Node* child : source_->GetNode().Children())
        if (child->Name() == "Tiles")
            return child;
    return nullptr;
}

void PictureTiles::Update() {
    const auto* rect = source_->GetNode().GetComponent<Engine::RectTransform>();
    const Engine::Vector2 size =
        rect ? Engine::Vector2{rect->rect().width, rect->rect().height} : Engine::Vector2{};
    const auto& picture = source_->Texture();
    // A picture let go of leaves tiles to take down.
    const bool gone = !picture && Frame() != nullptr;
    // Once the old picture is freed, shown_ locks to null and equals an image without a picture,
    // so that comparison alone would miss the change. gone catches it by the frame that is still
    // there.
    if (stale_ || gone || picture != shown_.lock() || size.x != shownSize_.x ||
        size.y != shownSize_.y)
        Rebuild();
}

// The tile nodes stay and only their textures are released. The picture and size may be unchanged
// when the component runs again, so stale_ is what forces the rebuild.
void PictureTiles::OnDisable() {
    if (Engine::Node* frame = Frame())
        for (Engine::Node* piece : frame->Children())
            if (auto* image = piece->GetComponent<Engine::Image>())
                image->SetTexture(nullptr);
    stale_ = true;
}

void PictureTiles::Rebuild() {
    stale_ = false;
    const std::shared_ptr<Engine::Texture2D> picture = source_->Texture();
    // Picture and size are recorded before the early return, so an empty picture is not rebuilt on
    // each Update.
    shown_ = picture;
    Engine::Node& node = source_->GetNode();
    const auto* rect = node.GetComponent<Engine::RectTransform>();
    shownSize_ =
        rect ? Engine::Vector2{rect->rect().width, rect->rect().height} : Engine::Vector2{};
    if (Engine::Node* old = Frame())
        old->Destroy();
    if (Engine::Node* old = node.FindChild("Border"))
        old->Destroy();
    if (!picture || picture->Width() <= 0 || picture->Height() <= 0)
        return;

    const int w = picture->Width();
    const int h = picture->Height();
    // Converts the margin from canvas units to picture pixels: a picture 1200 pixels wide shown at
    // 720 units gives 7.2 * 1200 / 720 = 12. A width of zero gives no margin and avoids the
    // division.
    const int margin =
        shownSize_.x > 0.0f
            ? static_cast<int>(std::lround(Margin * static_cast<float>(w) / shownSize_.x))
            : 0;
    const PixelBox box = ContentBox(*picture, margin);
    const int cw = box.x1 - box.x0;
    const int ch = box.y1 - box.y0;
    // The content's size in canvas units at the image's own scale, then fitted.
    const Engine::Vector2 content{shownSize_.x * static_cast<float>(cw) / static_cast<float>(w),
                                  shownSize_.y * static_cast<float>(ch) / static_cast<float>(h)};
    // One factor for both axes keeps the proportions, and the 1 in the min prevents enlarging.
    // Content of 600 x 300 with a maximum of 400 x 400 gives 2/3, so it is shown at 400 x 200.
    float fit = 1.0f;
    if (content.x > 0.0f && content.y > 0.0f)
        fit = std::min({1.0f, maxSize_.x / content.x, maxSize_.y / content.y});

    if (borderWidth_ > 0.0f) {
        Engine::Node& border = node.CreateChild("Border");
        auto& borderRect = border.AddComponent<Engine::RectTransform>();
        borderRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        borderRect.SetPivot({0.5f, 0.5f});
        // The width counts on both sides: a border of 4 makes this node 8 units wider and higher
        // than the tiles. It is created before them so that it lies behind.
        borderRect.SetSizeDelta(content * fit + Engine::Vector2{2.0f, 2.0f} * borderWidth_);
        borderRect.SetAnchoredPosition({0.0f, 0.0f});
        auto& image = border.AddComponent<Engine::Image>(borderColor_);
        image.SetCornerRadius(borderRadius_);
        image.SetRaycastTarget(false);
    }
    Engine::Node& frame = node.CreateChild("Tiles");
    auto& frameRect = frame.AddComponent<Engine::RectTransform>();
    frameRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    frameRect.SetPivot({0.5f, 0.5f});
    frameRect.SetSizeDelta(content * fit);
    frameRect.SetAnchoredPosition({0.0f, 0.0f});

    for (int ty = 0; ty < Grid; ++ty) {
        for (int tx = 0; tx < Grid; ++tx) {
            // Multiplying before dividing makes neighbours share an edge, with no gap or overlap:
            // a crop 100 wide splits at 0, 33, 66 and 100.
            const int x0 = cw * tx / Grid, x1 = cw * (tx + 1) / Grid;
            const int y0 = ch * ty / Grid, y1 = ch * (ty + 1) / Grid;
            // A crop under three pixels wide or high yields empty tiles; a width of 2 splits at 0,
            // 0, 1 and 2.
            if (x1 <= x0 || y1 <= y0)
                continue;
            auto tile = std::make_shared<Engine::Texture2D>(x1 - x0, y1 - y0, picture->Format());
            // Tile coordinates are relative to the crop, so the box's corner is added to reach the
            // picture's own pixels.
            tile->CopyPixels(*picture, box.x0 + x0, box.y0 + y0, x1 - x0, y1 - y0, 0, 0);
            tile->Apply();
            Engine::Node& piece =
                frame.CreateChild("Tile " + std::to_string(tx) + "," + std::to_string(ty));
            auto& tileRect = piece.AddComponent<Engine::RectTransform>();
            // Texture rows count from the bottom, as the rectangle's y does.
            tileRect.SetAnchors({static_cast<float>(x0) / cw, static_cast<float>(y0) / ch},
                                {static_cast<float>(x1) / cw, static_cast<float>(y1) / ch});
            // The anchors alone span the tile, as fractions of the frame, so it follows the
            // frame's size.
            tileRect.SetSizeDelta({0.0f, 0.0f});
            auto& image = piece.AddComponent<Engine::Image>(Engine::Color::White());
            image.SetTexture(tile);
            image.SetRaycastTarget(false);
        }
    }
}

} // namespace Vantor::Quiltor
