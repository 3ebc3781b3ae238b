#pragma once

namespace Engine {
class Camera;
class CanvasScaler;
class Node;
class Scene;
} // namespace Engine

namespace Vantor::Quiltor {

// What every scene that shows a board starts with: the main camera in front of
// the plane, the board container behind the figures (which lie at z 0, and -1
// while carried), and the figures' container.
struct BoardSceneRoots {
    Engine::Camera* camera;
    Engine::Node* board;
    Engine::Node* figures;
};
BoardSceneRoots CreateBoardSceneRoots(Engine::Scene& scene);

// A root canvas over the whole screen, scaled from the 1080 x 1920 reference.
Engine::Node& CreateScreenCanvas(Engine::Scene& scene, const char* name, int sortOrder = 0,
                                 Engine::CanvasScaler** scaler = nullptr);

} // namespace Vantor::Quiltor
