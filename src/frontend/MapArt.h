#pragma once

#include <memory>

namespace Engine {
class Texture2D;
}

namespace Vantor::Quiltor {

// White images with soft edges for the level map, tinted by the Image that
// shows them: a five-pointed star and a padlock.
std::shared_ptr<Engine::Texture2D> MakeStarTexture(int size = 128);
std::shared_ptr<Engine::Texture2D> MakeLockTexture(int size = 96);

} // namespace Vantor::Quiltor
