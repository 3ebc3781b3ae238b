/*
 * Solves one level or the whole level list and prints placements, times and, if asked, the number
 * of solutions. Read turns the words into a Request, SolveCommand picks the levels, and SolveOne
 * opens, solves and prints each one and returns what the closing summary needs. Usage faults are
 * written to the error stream here and returned as a status, while exceptions from loading or
 * opening a level pass through to the caller.
 */
#include "SolveCommand.h"

#include "LevelTool.h"
#include "engine/prefs/MemoryPreferences.h"
#include "levels/GameMode.h"
#include "levels/LevelsListFile.h"
#include "model/FigurePool.h"
#include "model/GameBoard.h"
#include "play/core/LevelSetup.h"
#include "play/core/LevelsList.h"
#include "solver/BoardSolver.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <ostream>

namespace Vantor::Quiltor::LevelTool {

namespace {

// After a successful Read exactly one of id, generated and all is set; count may go with each of
// them.
struct Request {
    std::optional<int> id;
    std::optional<int> generated;
    bool all = false;
    bool count = false;
};

std::optional<int> Number(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Failure is a plain nullopt because Read uses this also to find out whether a word is an id
    // at all.
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// Empty when the words make a request; otherwise what is wrong with them.
std::string Read(const std::vector<std::string>& words, Request& request) {
    // Counts targets, not kinds: "solve 3 4" and "solve 3 --all" both reach 2 and are refused, and
    // "solve --count" stays at 0.
    int targets = 0;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "--count") {
            request.count = true;
        } else if (w == "--all") {
            request.all = true;
            ++targets;
        } else if (w == "--generated") {
            // Looks at the next word before consuming it, so the optional stored below always
            // holds a number.
            if (i + 1 == words.size() || !Number(words[i + 1]))
                return "--generated needs a number";
            request.generated = Number(words[++i]);
            ++targets;
        } else if (const auto id = Number(w)) {
            request.id = id;
            ++targets;
        } else {
            return "solve does not take \"" + w + "\"";
        }
    }
    if (targets != 1)
        return "solve takes one level id, --generated and a number, or --all";
    return {};
}

std::string Milliseconds(double ms) {
    // snprintf cuts the text to this size, so an extreme value cannot overrun it.
    char text[32];
    std::snprintf(text, sizeof text, "%.3f ms", ms);
    return text;
}

// Counter-clockwise presses carry a plus sign.
std::string Signed(int value) {
    std::string text = std::to_string(value);
    // to_string already writes the minus: 2 becomes "+2", 0 stays "0" and -1 stays "-1".
    if (value > 0)
        text.insert(text.begin(), '+');
    return text;
}

struct Outcome {
    bool solved = false;
    double milliseconds = 0.0;
};

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

Outcome SolveOne(const Level& level, const std::string& label, bool count, std::ostream& out) {
    const OpenedLevel opened = OpenLevel(level);
    // Started after the level is opened: the time covers setting up the solver and the search, not
    // building the board.
    const auto start = Clock::now();
    const BoardSolver solver(*opened.Board, opened.Pool->FigurePoolElements(), opened.Mode);
    const auto solution = solver.Solve();
    // Taken before printing, so slow output does not count.
    const double ms = Since(start);

    out << label << ": \"" << level.Name << "\" " << GameModeName(level.GameMode) << ' '
        << level.SizeX << 'x' << level.SizeY << ", " << opened.Pool->FigurePoolElements().size()
        << " figures: " << (solution ? "solved in " : "no solution, searched in ")
        << Milliseconds(ms) << '\n';
    // Figure indexes start at 0 and are printed from 1.
    if (solution)
        for (const FigurePlacement& placement : solution->Placements)
            out << "  figure " << placement.FigureIndex + 1 << ": rotate "
                << Signed(placement.Rotations) << ", anchor " << placement.Anchor << '\n';
    // Counting is a second search with a clock of its own; its time is printed but not part of the
    // returned one, so --count does not change the totals.
    if (count) {
        const auto countStart = Clock::now();
        // The count stops at the limit, so 999 is exact while 1000 is printed as "1000 or more".
        const int found = solver.CountSolutions(SolutionCountLimit);
        out << "  solutions: " << found << (found >= SolutionCountLimit ? " or more" : "")
            << ", counted in " << Milliseconds(Since(countStart)) << '\n';
    }
    return {solution.has_value(), ms};
}

} // namespace

int SolveCommand(const std::vector<std::string>& words, const std::filesystem::path& assets,
                 std::ostream& out, std::ostream& err) {
    Request request;
    if (const std::string fault = Read(words, request); !fault.empty()) {
        err << "quiltor-levels: " << fault << '\n';
        return ExitUsage;
    }

    // Handled before the level list is loaded, so generated levels need no assets folder.
    if (request.generated) {
        const int number = *request.generated;
        if (number < 0 || number >= LevelsList::RandomLevelsCount) {
            err << "quiltor-levels: generated level " << number << " is outside 0.."
                << LevelsList::RandomLevelsCount - 1 << '\n';
            return ExitUsage;
        }
        Level level;
        level.BuildRandom(number);
        const Outcome outcome =
            SolveOne(level, "generated level " + std::to_string(number), request.count, out);
        return outcome.solved ? ExitOk : ExitFaulty;
    }

    Engine::MemoryPreferences preferences;
    const LevelsList list(LoadAuthoredLevels(assets), preferences);
    // The full range serves --all; a single id narrows it to one level, so both share the loop
    // below.
    int first = 1;
    int last = list.Count();
    if (request.id) {
        if (*request.id < 1 || *request.id > list.Count()) {
            err << "quiltor-levels: level id " << *request.id << " is outside 1.." << list.Count()
                << '\n';
            return ExitUsage;
        }
        first = last = *request.id;
    }

    int unsolved = 0;
    double total = 0.0;
    // Below every real time, so the first level always takes its place. Equal times keep the
    // earlier id.
    double slowest = -1.0;
    int slowestId = first;
    for (int id = first; id <= last; ++id) {
        // An exception from a level ends the whole run; the results printed before it remain.
        const Outcome outcome =
            SolveOne(*list[id - 1], "level " + std::to_string(id), request.count, out);
        unsolved += outcome.solved ? 0 : 1;
        total += outcome.milliseconds;
        if (outcome.milliseconds > slowest) {
            slowest = outcome.milliseconds;
            slowestId = id;
        }
    }
    // Both ends count: levels 1 to 40 make 40 - 1 + 1 = 40.
    if (request.all)
        out << last - first + 1 << " levels, " << unsolved << " without solution; "
            << Milliseconds(total) << " in all, slowest level " << slowestId << " at "
            << Milliseconds(slowest) << '\n';
    return unsolved == 0 ? ExitOk : ExitFaulty;
}

} // namespace Vantor::Quiltor::LevelTool
