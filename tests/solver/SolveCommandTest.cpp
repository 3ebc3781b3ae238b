/*
 * Runs the solve command in-process against a small assets folder and checks its exit status and
 * both output streams. The fixture writes the level files, each test then lists the ones it wants
 * as authored levels, and RunTool captures what the command prints. Printed solutions are not
 * compared with a fixed text but parsed back and played on a newly opened board, so a different
 * valid solution also passes.
 */
#include "SolveCommand.h"
#include "LevelTool.h"
#include "levels/LevelFile.h"
#include "levels/LevelsListFile.h"
#include "solver/SolverFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

namespace Vantor::Quiltor {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// The streams are local to the call, so each Outcome holds the text of one run only.
Outcome RunTool(const std::vector<std::string>& arguments, const fs::path& assets) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = LevelTool::Run(arguments, out, err, assets);
    return {status, out.str(), err.str()};
}

// Two authored triangle levels: a 4 x 2 strip cut into three figures, and one
// that asks for more figures than it has cells, which cannot be built.
class SolveCommandAssets : public ::testing::Test {
protected:
    void SetUp() override {
        // A fresh folder per test, as runners and other checkouts run them side by side.
        assets = folder.Path();
        // The folder has to exist before the level files are written into it. The list file is
        // left to List, because the tests differ in which level comes first.
        fs::create_directories(assets / "Levels");
        // Each entry gives column, row, cell mode and the number of its figure; the wall belongs
        // to none and carries 0. Seven active cells remain, split 2, 2 and 3.
        strip.Build("Strip",
                    {{0, 0, ConstructorMode::active, 1},
                     {1, 0, ConstructorMode::active, 1},
                     {2, 0, ConstructorMode::active, 2},
                     {3, 0, ConstructorMode::active, 2},
                     {0, 1, ConstructorMode::active, 3},
                     {1, 1, ConstructorMode::active, 3},
                     {2, 1, ConstructorMode::active, 3},
                     {3, 1, ConstructorMode::wall, 0}},
                    GameMode::Triangle, 3, Level::DefaultBackgroundColor, Engine::Color::White(),
                    {Engine::Color(1, 0, 0)});
        WriteLevelFile(assets / "Levels" / "Strip.json", strip);
        // A copy that differs only in name and figure count, so the count of 12 alone is what
        // makes it fail.
        Level crowded = strip;
        crowded.Name = "Crowded";
        crowded.FigureCount = 12;
        WriteLevelFile(assets / "Levels" / "Crowded.json", crowded);
    }

    void List(const std::vector<std::string>& names) {
        WriteLevelsListFile(assets / "LevelsList.json", names);
    }

    TempFolder folder{"quiltor-solve"};
    fs::path assets;
    Level strip;
};

// Follows the printed presses and anchors in a freshly opened level; every
// figure has to land.
void ExpectPrintedSolutionPlays(const Level& level, const std::string& printed) {
    Solution solution;
    const std::regex line(R"(  figure (\d+): rotate ([+-]?\d+), anchor \((-?\d+), (-?\d+)\))");
    std::istringstream lines(printed);
    for (std::string text; std::getline(lines, text);) {
        // Only whole lines of this form count; the heading and the totals are skipped. For
        // example, "  figure 2: rotate -1, anchor (2, 0)" becomes index 1, since printed figures
        // are numbered from one, with one clockwise press.
        std::smatch m;
        if (!std::regex_match(text, m, line))
            continue;
        FigurePlacement placement;
        placement.FigureIndex = std::stoi(m[1]) - 1;
        placement.Rotations = std::stoi(m[2]);
        placement.Anchor = {std::stoi(m[3]), std::stoi(m[4])};
        solution.Placements.push_back(placement);
    }
    const OpenedLevel opened = OpenLevel(level);
    // Guards against an empty pass: if the printed format changed, no line would match and the
    // loop below would check nothing.
    ASSERT_EQ(solution.Placements.size(), opened.Pool->FigurePoolElements().size()) << printed;
    for (const FigurePlacement& placement : solution.Placements) {
        const int index = placement.FigureIndex;
        for (int i = 0; i < std::abs(placement.Rotations); ++i) {
            const FigurePtr figure = opened.Pool->FigurePoolElements()[index].Figure();
            opened.Pool->ReplaceFigure(RotateFigure(*figure, opened.Mode, placement.Rotations),
                                       index);
        }
        EXPECT_TRUE(opened.Board->TrySpawn(opened.Pool->FigurePoolElements()[index].Figure(),
                                           placement.Anchor))
            << printed;
    }
}

TEST_F(SolveCommandAssets, PrintsPressesAndAnchorsThatSolveTheLevel) {
    List({"Strip.json"});
    // The flag names the same folder as the default argument, so this shows that it is accepted,
    // not that it overrides.
    const Outcome o = RunTool({"solve", "1", "--count", "--assets", assets.string()}, assets);
    ASSERT_EQ(o.status, LevelTool::ExitOk) << o.err;
    EXPECT_TRUE(o.out.starts_with("level 1: \"Strip\" Triangle 4x2, 3 figures: solved in "))
        << o.out;
    ExpectPrintedSolutionPlays(strip, o.out);
    // Four ways to cut the seven cells into the three-triangle piece and two
    // rhombi (the lone corner cell goes with a rhombus, or with the long piece
    // either way round), each with the two rhombi either way round.
    EXPECT_NE(o.out.find("  solutions: 8, counted in "), std::string::npos) << o.out;

    // Built again here from the same index, which works only because an index gives the same level
    // each time.
    Level generated;
    generated.BuildRandom(640);
    const Outcome g = RunTool({"solve", "--generated", "640"}, assets);
    ASSERT_EQ(g.status, LevelTool::ExitOk) << g.err;
    EXPECT_TRUE(g.out.starts_with("generated level 640: \"Generated 640\" ")) << g.out;
    // Without --count no total may be printed.
    EXPECT_EQ(g.out.find("solutions:"), std::string::npos);
    ExpectPrintedSolutionPlays(generated, g.out);
}

TEST_F(SolveCommandAssets, SolvesTheWholeListAndSumsUp) {
    List({"Strip.json"});
    const Outcome o = RunTool({"solve", "--all"}, assets);
    EXPECT_EQ(o.status, LevelTool::ExitOk) << o.err;
    // One listed level plus the generated ones, 0 to 999, make 1001. The leading newline requires
    // the summary to start a line of its own.
    EXPECT_NE(o.out.find("\n1001 levels, 0 without solution; "), std::string::npos);
    EXPECT_EQ(o.out.find("no solution"), std::string::npos);
}

TEST_F(SolveCommandAssets, ALevelThatCannotBeBuiltFails) {
    List({"Crowded.json"});
    const Outcome o = RunTool({"solve", "1"}, assets);
    // The number is valid and the level is found, so this is a faulty level and not a usage error,
    // reported in a single line.
    EXPECT_EQ(o.status, LevelTool::ExitFaulty);
    EXPECT_TRUE(o.err.starts_with("quiltor-levels: ")) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1);
}

TEST_F(SolveCommandAssets, RefusesCommandLinesThatMakeNoSense) {
    // With one level listed, 1 is valid and numbers end at 1001. Lines with a 1 are thus refused
    // for what follows it, and 0 and 1002 lie just outside the range.
    List({"Strip.json"});
    const std::vector<std::vector<std::string>> lines = {
        {"solve"},
        {"solve", "1", "2"},
        {"solve", "1", "--all"},
        {"solve", "--generated"},
        {"solve", "--generated", "x"},
        {"solve", "--generated", "1000"},
        {"solve", "0"},
        {"solve", "1002"},
        {"solve", "House"},
    };
    for (const auto& line : lines) {
        const Outcome o = RunTool(line, assets);
        EXPECT_EQ(o.status, LevelTool::ExitUsage) << line.back();
        EXPECT_TRUE(o.err.starts_with("quiltor-levels: ")) << o.err;
        // Refusal must come before any output, so nothing partial reaches the normal stream.
        EXPECT_EQ(o.out, "");
    }
}

} // namespace
} // namespace Vantor::Quiltor
