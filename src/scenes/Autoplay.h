#pragma once

#include <filesystem>
#include <iosfwd>

namespace Engine {
class Application;
class HeadlessHost;
} // namespace Engine

namespace Vantor::Quiltor {

class LevelsList;

// Plays levels `from` to `to` (ids from 1) of the list the way a player
// would, with pointer input alone: it taps the level on the map, and then for
// each figure taps its pool slot, presses the rotation buttons and drags it
// from the slot to the cell the solver names, and at the end of a level taps
// the win panel's next-level button. Each figure goes down at its first drop.
// Prints one line per level (id, grid kind, figures, drops, seconds of game
// time, grade); with a screenshot folder, a picture of each win panel goes
// there as level-ID.png. The application must show the map scene. Returns 0
// when every level was solved, 1 otherwise (the reason on `err`).
int Autoplay(Engine::Application& app, Engine::HeadlessHost& host, LevelsList& levels, int from,
             int to, const std::filesystem::path& screenshots, std::ostream& out,
             std::ostream& err);

} // namespace Vantor::Quiltor
