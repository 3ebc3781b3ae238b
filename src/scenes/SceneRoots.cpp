/*
 * Creates the root nodes that scenes start from and hands them back as plain pointers and
 * references, which give the caller no ownership.
 */
#include "scenes/SceneRoots.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace Vantor::Quiltor {

BoardSceneRoots CreateBoardSceneRoots(Engine::Scene& scene) {
    Engine::Node& cameraNode = scene.CreateRoot("Main Camera");
    // The camera looks from z -10 and the board stands at z 1, 11 units away; the figures between
    // them keep their container's default position.
    cameraNode.SetPosition({0.0f, 0.0f, -10.0f});
    Engine::Camera& camera = cameraNode.AddComponent<Engine::Camera>();
    Engine::Node& board = scene.CreateRoot("Board");
    board.SetPosition({0.0f, 0.0f, 1.0f});
    Engine::Node& figures = scene.CreateRoot("Figures");
    return {&camera, &board, &figures};
}

Engine::Node& CreateScreenCanvas(Engine::Scene& scene, const char* name, int sortOrder,
                                 Engine::CanvasScaler** scaler) {
    Engine::Node& node = scene.CreateRoot(name);
    node.AddComponent<Engine::RectTransform>();
    node.AddComponent<Engine::Canvas>().SetSortOrder(sortOrder);
    auto& s = node.AddComponent<Engine::CanvasScaler>();
    s.SetReferenceResolution({1080.0f, 1920.0f});
    // The scaler is an optional extra result; callers that have no use for it pass null.
    if (scaler)
        *scaler = &s;
    return node;
}

} // namespace Vantor::Quiltor
