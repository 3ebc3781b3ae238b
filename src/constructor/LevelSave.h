#pragma once

#include "levels/Level.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Vantor::Quiltor {

class GameBoardConstructor;

// The painted records as level cells, X outer and Y inner, every position of
// the board once. Walls and positions outside the board carry no figure
// number: the level format ignores it there, and a stray one would count as a
// figure of its own.
std::vector<LevelCell> RecordedCells(const GameBoardConstructor& constructor);

// The level description the painting makes, through Level::Build, on the
// grid kind of the board shown.
Level MakeLevel(const GameBoardConstructor& constructor, std::int32_t seed);

// What stops a made level from being played, one line each, each naming
// `source`; empty when it is sound. The level file checks, and a build of it.
std::vector<std::string> CheckMadeLevel(const Level& level, const std::string& source);

// Checks the level and, only when it is sound, writes it atomically to path.
// Returns the faults; nothing is written when there are any.
std::vector<std::string> SaveLevel(const Level& level, const std::filesystem::path& path);

// A file name made from a level name: letters, digits, '-' and '_' kept,
// spaces as '_', everything else dropped, so that a name never leaves its
// folder; "level" when nothing is left. The ".json" is added.
std::string LevelFileName(const std::string& name);

} // namespace Vantor::Quiltor
