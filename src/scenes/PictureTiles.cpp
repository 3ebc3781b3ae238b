#include "scenes/PictureTiles.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace Vantor::Quiltor {

void PictureTiles::Update() {
    if (source_->Texture() != shown_)
        Rebuild();
}

void PictureTiles::Rebuild() {
    shown_ = source_->Texture();
    Engine::Node& node = source_->GetNode();
    for (Engine::Node* child : node.Children())
        if (child->Name().rfind("Tile ", 0) == 0)
            child->Destroy();
    if (!shown_)
        return;
    const int w = shown_->Width();
    const int h = shown_->Height();
    for (int ty = 0; ty < Grid; ++ty) {
        for (int tx = 0; tx < Grid; ++tx) {
            const int x0 = w * tx / Grid, x1 = w * (tx + 1) / Grid;
            const int y0 = h * ty / Grid, y1 = h * (ty + 1) / Grid;
            if (x1 <= x0 || y1 <= y0)
                continue;
            auto tile = std::make_shared<Engine::Texture2D>(x1 - x0, y1 - y0, shown_->Format());
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    tile->SetPixel(x - x0, y - y0, shown_->GetPixel(x, y));
            tile->Apply();
            Engine::Node& piece =
                node.CreateChild("Tile " + std::to_string(tx) + "," + std::to_string(ty));
            auto& rect = piece.AddComponent<Engine::RectTransform>();
            // Texture rows count from the bottom, as the rectangle's y does.
            rect.SetAnchors({static_cast<float>(x0) / w, static_cast<float>(y0) / h},
                            {static_cast<float>(x1) / w, static_cast<float>(y1) / h});
            rect.SetSizeDelta({0.0f, 0.0f});
            auto& image = piece.AddComponent<Engine::Image>(Engine::Color::White());
            image.SetTexture(tile);
            image.SetRaycastTarget(false);
        }
    }
}

} // namespace Vantor::Quiltor
