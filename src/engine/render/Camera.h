#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Engine {

class RenderTexture;
class Scene;

// An orthographic camera looking along +z from its node's position (its
// rotation is not used). Screen points are pixels of its target, x right and y
// up, (0, 0) the lower-left corner; z is the distance along the view axis.
class Camera : public CloneableComponent<Camera> {
public:
    Camera();
    Camera(const Camera& other);
    ~Camera() override;

    // The first active and enabled camera, preferring one in a loaded scene;
    // nullptr when there is none.
    static Camera* Main();
    // The first active and enabled camera of that scene.
    static Camera* MainOf(const Scene& scene);

    // Half the visible world height.
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    Color BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }

    // nullptr draws to the screen.
    RenderTexture* TargetTexture() const { return target_; }
    void SetTargetTexture(RenderTexture* target) { target_ = target; }

    // The target's size: the render texture's, else the screen's (the input's
    // screen size in a running application, else the current graphics device's,
    // else what SetScreenSize gave).
    int PixelWidth() const;
    int PixelHeight() const;
    // For cameras used without a host (tools, tests).
    void SetScreenSize(int width, int height);

    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The same mapping with the camera's place and scale read once, for the many
    // points of one frame's drawing.
    struct ScreenMapping {
        Vector3 eye;
        float pixelsPerUnit;
        float halfWidth;
        float halfHeight;
        Vector3 operator()(Vector3 world) const {
            return {(world.x - eye.x) * pixelsPerUnit + halfWidth,
                    (world.y - eye.y) * pixelsPerUnit + halfHeight, world.z - eye.z};
        }
    };
    ScreenMapping WorldToScreen() const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Pixels per world unit.
    float PixelsPerUnit() const;

    // Draws the scene's sprites once into the target, far to near, now;
    // overlay sprites are left out.
    void Render();
    // Draws the overlay sprites over what the target holds, without clearing.
    void RenderOverlay();

private:
    float orthographicSize_ = 5.0f;
    Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 1.0f};
    RenderTexture* target_ = nullptr;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

} // namespace Engine
