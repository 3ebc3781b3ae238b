// Level file text: the check, the parse, and for a level the check accepts,
// its board built by the factory of its grid kind and solved.
#include "levels/LevelFile.h"
#include "model/FigurePool.h"
#include "model/GameBoard.h"
#include "play/core/LevelSetup.h"
#include "solver/BoardSolver.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace Vantor::Quiltor;

namespace {

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "fuzz_level_file: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto faults = CheckLevel(text, "fuzz.json");
    for (const auto& fault : faults)
        if (fault.find('\n') != std::string::npos)
            Broken("a fault takes more than one line");

    Level level;
    try {
        level = ParseLevel(text, "fuzz.json");
    } catch (const LevelFileError&) {
        if (faults.empty())
            Broken("the parse refuses a level the check accepts");
        return 0;
    }
    if (!faults.empty())
        Broken("the parse accepts a level the check refuses");

    // What the checker lets through must build; a build error is a gap in the check.
    const OpenedLevel opened = OpenLevel(level);
    // The figures are cut from the board, so putting them back always solves it.
    const BoardSolver solver(*opened.Board, opened.Pool->FigurePoolElements(), opened.Mode);
    if (!solver.Solve())
        Broken("the solver finds no solution for a built level");

    // What is written reads back as the same level.
    if (!(ParseLevel(LevelToJson(level), "fuzz.json") == level))
        Broken("a written level reads back changed");
    return 0;
}
