#pragma once

#include "levels/Level.h"

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace Vantor::Quiltor::LevelTool {

// Exit statuses: 0 done, 1 a level that is faulty or cannot be built, 2 a
// command line that makes no sense.
constexpr int ExitOk = 0;
constexpr int ExitFaulty = 1;
constexpr int ExitUsage = 2;

// Runs the tool on its arguments (without the program name). `defaultAssets`
// is the assets folder unless --assets names another.
int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
        const std::filesystem::path& defaultAssets);

// The header line and the board rows of a level; `label` says which level it
// is ("level 4", "generated level 2"). Throws what building throws.
std::vector<std::string> ShowLevel(const Level& level, const std::string& label);

std::string Usage();

} // namespace Vantor::Quiltor::LevelTool
