#pragma once

#include "engine/math/Vector3.h"
#include "engine/render/Rect.h"
#include "engine/scene/Node.h"

#include <array>

namespace Engine {

// A node-local rectangle in world space: bottom-left, top-left, top-right,
// bottom-right, the order the quad drawing expects.
inline std::array<Vector3, 4> WorldCorners(const Node& node, const Rect& r) {
    return {node.TransformPoint({r.x, r.y, 0.0f}), node.TransformPoint({r.x, r.y + r.height, 0.0f}),
            node.TransformPoint({r.x + r.width, r.y + r.height, 0.0f}),
            node.TransformPoint({r.x + r.width, r.y, 0.0f})};
}

} // namespace Engine
