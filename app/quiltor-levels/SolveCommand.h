#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace Vantor::Quiltor::LevelTool {

// `solve ID`, `solve --generated N` or `solve --all`, with `--count` for the
// number of solutions up to SolutionCountLimit. Prints, per level, a header
// with the time the search took and, per figure, the presses of the rotation
// control from its orientation after the opening shuffle and the anchor cell.
// `words` begin with "solve". Returns the exit status: 1 when a level has no
// solution or cannot be built, 2 for a bad command line (told on `err`).
int SolveCommand(const std::vector<std::string>& words, const std::filesystem::path& assets,
                 std::ostream& out, std::ostream& err);

inline constexpr int SolutionCountLimit = 1000;

} // namespace Vantor::Quiltor::LevelTool
