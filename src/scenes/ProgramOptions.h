#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Vantor::Quiltor {

// A command line the game cannot run with; what() is one line naming the
// option and the fault.
class ProgramOptionError : public std::runtime_error {
public:
    explicit ProgramOptionError(const std::string& message) : std::runtime_error(message) {}
};

// What the command line of the game asks for.
struct ProgramOptions {
    // Start in the play scene with this level instead of the map.
    std::optional<int> level;
    // Play this level file at once; the progress store is left alone.
    std::filesystem::path levelFile;
    // Play the level of this code at once, as a level file is played.
    std::string levelCode;
    // The level constructor instead of the game, saving to and loading from
    // constructorFile when one is given.
    bool constructor = false;
    std::filesystem::path constructorFile;
    // The preferences file; empty for the one in the user's data folder.
    std::filesystem::path prefs;
    // The assets folder; empty to look for the installed one, then the source tree's.
    std::filesystem::path assets;
    // No window: the software renderer and scripted input.
    bool headless = false;
    std::filesystem::path script;
    int width = 540;
    int height = 960;
    float frameTime = 1.0f / 60.0f;
    // With --headless, instead of a script: play these levels (first, last)
    // from the map by pointer input, and picture each win panel in screenshots.
    std::optional<std::pair<int, int>> autoplay;
    std::filesystem::path screenshots;
    // The window's real input, written as an input script at the end.
    std::filesystem::path record;
    // The window stops after this many frames (0: when the player quits).
    int frames = 0;
    bool help = false;
    bool version = false;

    // A single level tried out, from a file or a code.
    bool SingleLevel() const { return !levelFile.empty() || !levelCode.empty(); }

    bool operator==(const ProgramOptions&) const = default;
};

// Reads the arguments after the program name. Options take their value as the
// next argument or after '=' (--size=540x960). Throws ProgramOptionError for an
// unknown option, a missing or bad value, an option given twice, a stray
// argument, or options that do not go together.
ProgramOptions ParseProgramOptions(const std::vector<std::string>& args);

// The --help text.
std::string ProgramUsage();

} // namespace Vantor::Quiltor
