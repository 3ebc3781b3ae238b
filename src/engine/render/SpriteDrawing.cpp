/*
 * Picks out the sprites of one layer, sorts them back to front and draws each as a textured quad.
 * Painting in that order is what lets nearer sprites cover farther ones.
 */
#include "engine/render/SpriteDrawing.h"

#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/SpriteImages.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace Engine {

std::vector<SpriteRenderer*> SpritesInDrawOrder(const Scene& scene, bool overlay) {
    std::vector<SpriteRenderer*> sprites;
    for (SpriteRenderer* s : scene.ActiveComponents<SpriteRenderer>())
        if (s->Enabled() && s->Overlay() == overlay)
            sprites.push_back(s);
    // Each z is fetched once here, not again in every comparison of the sort.
    std::vector<std::pair<float, SpriteRenderer*>> keyed;
    keyed.reserve(sprites.size());
    for (auto* s : sprites)
        keyed.emplace_back(s->GetNode().Position().z, s);
    // The sort has to be stable to keep equal depths in hierarchy order: z values 5, 2, 5 come out
    // as first 5, second 5, 2.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        sprites[i] = keyed[i].second;
    return sprites;
}

void DrawSprites(const Scene& scene, const Camera& camera, GraphicsDevice& device, bool overlay) {
    const Camera::ScreenMapping toScreen = camera.WorldToScreen();
    for (SpriteRenderer* sprite : SpritesInDrawOrder(scene, overlay)) {
        const auto& corners = sprite->WorldCorners();
        Quad quad;
        for (int i = 0; i < 4; ++i)
            quad[i] = toScreen(corners[i]).XY();
        SDL_Texture* texture = nullptr;
        // Corners 0 and 3 are the two bottom ones, so their distance is the drawn width in pixels,
        // also for a turned sprite.
        if (sprite->Sprite())
            texture = sprite->Sprite()->Native(device);
        else
            texture = device.Sprites().Shape(sprite->Shape(), Vector2::Distance(quad[0], quad[3]));
        device.DrawQuad(quad, texture, sprite->GetColor());
    }
}

} // namespace Engine
