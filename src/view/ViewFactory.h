#pragma once

#include "levels/GameMode.h"

#include <memory>

namespace Vantor::Quiltor {

class IGame;
class IView;

// The view of a grid kind. It lives here rather than in the level factories:
// those build without the engine, and a view cannot.
std::shared_ptr<IView> BuildView(GameMode mode, IGame& game);

} // namespace Vantor::Quiltor
