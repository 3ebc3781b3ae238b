#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Vantor::Quiltor {

// The program options that decide how play starts.
struct GameStartOptions {
    // --level ID: start in the play scene on level ID (1-based), not on the map.
    std::optional<int> levelId;
    // --prefs PATH: the preferences file instead of the user's data folder.
    std::filesystem::path preferencesPath;
    // --assets DIR: the assets folder instead of the one found beside the program.
    std::filesystem::path assets;
    bool help = false;
};

// Takes the options above out of args, leaving every other word in place. A
// missing or bad value is a std::invalid_argument with one line naming the
// option and the fault.
GameStartOptions TakeGameStartOptions(std::vector<std::string>& args);

// The same check the level list makes of a level id, as one line for the user.
// Returns an empty string when the id is in 1..count.
std::string CheckLevelId(int levelId, int count);

} // namespace Vantor::Quiltor
