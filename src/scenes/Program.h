#pragma once

#include "scenes/ProgramOptions.h"

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
class Application;
class IPreferences;
} // namespace Engine

namespace Vantor::Quiltor {

class LevelsList;

// The game cannot start: assets, levels, preferences, the script or the
// window are missing or broken. what() is one line for the player.
class ProgramStartError : public std::runtime_error {
public:
    explicit ProgramStartError(const std::string& message) : std::runtime_error(message) {}
};

// The assets folder: `given` when it is one, else the first of `defaults` that
// holds a level list. Throws ProgramStartError naming what was looked at.
std::filesystem::path FindAssets(const std::filesystem::path& given,
                                 const std::vector<std::filesystem::path>& defaults);

// One run of the game: the preferences store, the level list over it, and the
// application with the "Map" and "Game" scenes registered and the first one
// (the map, or the play scene for --level) asked for. Throws ProgramStartError.
// With --level-file the list holds that one level over a store in memory; with
// --constructor only the constructor scene is registered.
class ProgramSession {
public:
    ProgramSession(const ProgramOptions& options, const std::filesystem::path& assets);
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    Engine::Application& App() { return *app_; }
    LevelsList& Levels() { return *levels_; }
    Engine::IPreferences& Preferences() { return *preferences_; }

private:
    std::unique_ptr<Engine::IPreferences> preferences_;
    std::shared_ptr<LevelsList> levels_;
    // Last: its scenes end before the list and the store go.
    std::unique_ptr<Engine::Application> app_;
};

// The whole program after its options are read: 0 when the player quits or the
// script ends, 2 when it cannot start (one line on `err`), 1 when it fails.
int RunProgram(const ProgramOptions& options,
               const std::vector<std::filesystem::path>& assetDefaults, std::ostream& err);

} // namespace Vantor::Quiltor
