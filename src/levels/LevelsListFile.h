#pragma once

#include "levels/Level.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vantor::Quiltor {

// assets/LevelsList.json: {"Levels": ["First.json", ...]}, the authored level
// files in play order, each a plain file name inside assets/Levels/. The number
// of generated levels is fixed by the game and not read from the file.

// True for a name that stays inside the Levels folder: not empty, not "." or
// "..", no separators, no drive letter and no NUL.
bool IsPlainLevelFileName(std::string_view name);

// Every fault of a list text, one line each.
std::vector<std::string> CheckLevelsList(std::string_view text, const std::string& source);
// The names in the list; throws LevelFileError with the first fault.
std::vector<std::string> ParseLevelsList(std::string_view text, const std::string& source);
std::vector<std::string> ReadLevelsListFile(const std::filesystem::path& path);

std::string LevelsListToJson(const std::vector<std::string>& names);
// Atomic; a name that would leave the folder is refused with std::invalid_argument.
void WriteLevelsListFile(const std::filesystem::path& path, const std::vector<std::string>& names);

// The authored levels of an assets folder (LevelsList.json and Levels/), in list
// order; throws LevelFileError with the first fault of the list or of a level.
std::vector<std::shared_ptr<const Level>> LoadAuthoredLevels(const std::filesystem::path& assets);
// Every fault of the list and of every level it names.
std::vector<std::string> CheckAuthoredLevels(const std::filesystem::path& assets);

} // namespace Vantor::Quiltor
