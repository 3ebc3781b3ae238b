#pragma once

#include <memory>

namespace Engine {
class Texture2D;
}

namespace Vantor::Quiltor {

// A white padlock with soft edges for the level map's closed cards, tinted by
// the Image that shows it.
std::shared_ptr<Engine::Texture2D> MakeLockTexture(int size = 96);

} // namespace Vantor::Quiltor
