/*
 * Tells whether the spawner awaits a press or carries a figure.
 */
#pragma once

#include <cstdint>

namespace Vantor::Quiltor {

enum class SpawnerStatements : std::int32_t {
    idle = 0,
    dragging = 1,
};

} // namespace Vantor::Quiltor
