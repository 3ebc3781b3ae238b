/*
 * Runs the render command in-process with the arguments a user would type, then checks its exit
 * status, its two text streams and the pixels of the PNG it wrote. Levels come from files written
 * into a temporary folder, from an authored id or from a generated number. The fixture clears both
 * streams before each run and puts the global asset root back after each test, since a run may be
 * given another assets folder.
 */
#include "RenderCommand.h"

#include "engine/assets/AssetPaths.h"
#include "engine/render/Texture2D.h"
#include "levels/LevelFile.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>

using namespace Vantor::Quiltor;

namespace {

const std::filesystem::path Assets = std::filesystem::path(QUILTOR_SOURCE_DIR) / "assets";
const Engine::Color Red{0.9f, 0.1f, 0.1f, 1.0f};
const Engine::Color Blue{0.1f, 0.2f, 0.9f, 1.0f};

// Each channel may be off by just under 0.03, about 7 steps of 255, which leaves room for rounding
// in the picture. Alpha is not compared.
bool Near(Engine::Color a, Engine::Color b) {
    return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f &&
           std::abs(a.b - b.b) < 0.03f;
}

class RenderCommand : public ::testing::Test {
protected:
    int Run(const std::vector<std::string>& arguments) {
        // Several tests run the command more than once, so text left from an earlier run would
        // blur what the next one printed.
        out_.str("");
        err_.str("");
        // The qualifier is needed: inside this class the bare name means the fixture itself.
        return LevelTool::RenderCommand(arguments, out_, err_, Assets);
    }
    // This runs before folder_ is destroyed, so the root does not stay on a folder that belongs to
    // a finished test.
    void TearDown() override { Engine::SetAssetRoot(Assets); }
    TempFolder folder_{"quiltor-render"};
    std::ostringstream out_;
    std::ostringstream err_;
};

} // namespace

// Figure 1 on the left column, figure 2 on the right: each figure lies on the
// cells it was cut from, in its own colour, over the level's background.
TEST_F(RenderCommand, DrawsEachFigureWhereItWasCutFrom) {
    Level level;
    level.Build("Halves",
                {{0, 0, ConstructorMode::active, 1},
                 {0, 1, ConstructorMode::active, 1},
                 {1, 0, ConstructorMode::active, 2},
                 {1, 1, ConstructorMode::active, 2}},
                GameMode::Square, 0, {0.2f, 0.6f, 0.3f, 1.0f}, Engine::Color::White(), {Red, Blue});
    const std::filesystem::path file = folder_ / "halves.json";
    WriteLevelFile(file, level);
    // No step here creates the "pictures" folder, so the command has to do it.
    const std::filesystem::path png = folder_ / "pictures" / "halves.png";
    ASSERT_EQ(Run({"render", "--file", file.string(), "--out", png.string(), "--size", "300x200"}),
              0)
        << err_.str();
    EXPECT_EQ(out_.str(), png.string() + "\n");

    const auto picture = Engine::Texture2D::LoadPng(png);
    ASSERT_EQ(picture->Width(), 300);
    ASSERT_EQ(picture->Height(), 200);
    // The board is 2 x 2 units in a 291 x 194 rectangle: 97 pixels a unit, centred.
    for (const int y : {60, 140}) {
        // The board is 194 pixels wide in 300, so its columns span x 53 to 150 and 150 to 247; 102
        // and 198 lie near their middles. The rows meet at y = 100, so 60 and 140 test one cell of
        // each.
        EXPECT_TRUE(Near(picture->GetPixel(102, y), Red)) << y;
        EXPECT_TRUE(Near(picture->GetPixel(198, y), Blue)) << y;
    }
    // x = 10 is left of the board's edge at 53.
    EXPECT_TRUE(Near(picture->GetPixel(10, 100), level.BackgroundColor));
}

// An installed tool has no source tree to fall back on: the cell sprites must
// come from the assets folder it was given, like the levels.
TEST_F(RenderCommand, DrawsWithTheSpritesOfItsAssetsFolder) {
    const std::filesystem::path assets = folder_ / "assets";
    std::filesystem::create_directories(assets / "Sprites");
    for (const auto& entry : std::filesystem::directory_iterator(Assets / "Sprites"))
        std::filesystem::copy_file(entry.path(), assets / "Sprites" / entry.path().filename());
    // The loop has already copied Square.png, so without overwrite_existing this copy would fail.
    // Afterwards the folder differs from the real one in this one picture.
    std::filesystem::copy_file(Assets / "Sprites" / "Circle.png", assets / "Sprites" / "Square.png",
                               std::filesystem::copy_options::overwrite_existing);
    Level level;
    level.Build("One", {{0, 0, ConstructorMode::active, 1}}, GameMode::Square, 0,
                {0.2f, 0.6f, 0.3f, 1.0f}, Engine::Color::White(), {Red});
    const std::filesystem::path file = folder_ / "one.json";
    WriteLevelFile(file, level);
    const auto render = [&](const std::filesystem::path& folder, const std::string& name) {
        const std::filesystem::path png = folder_ / name;
        // EXPECT rather than ASSERT, because a failed ASSERT returns without a value and this
        // lambda returns the picture.
        EXPECT_EQ(Run({"--assets", folder.string(), "render", "--file", file.string(), "--out",
                       png.string(), "--size", "100x100"}),
                  0)
            << err_.str();
        return Engine::Texture2D::LoadPng(png);
    };
    // Both runs share one process, so a square sprite kept from the first would show up red in the
    // second picture.
    const auto square = render(Assets, "square.png");
    const auto circle = render(assets, "circle.png");
    // A round sprite leaves the square cell's corner in the background colour.
    EXPECT_TRUE(Near(square->GetPixel(12, 12), Red));
    // The cell is about 97 pixels wide round (50, 50). The point (12, 12) is 38 away on both axes,
    // some 54 in a straight line, which is outside a circle of radius 48.5.
    EXPECT_TRUE(Near(circle->GetPixel(12, 12), level.BackgroundColor));
}

TEST_F(RenderCommand, RendersAuthoredAndGeneratedLevels) {
    for (const std::vector<std::string>& source :
         {std::vector<std::string>{"1"}, {"--generated", "999"}}) {
        const std::filesystem::path png = folder_ / "level.png";
        // Both passes use the same path, so a picture left by the first could hide that the second
        // wrote none.
        std::filesystem::remove(png);
        std::vector<std::string> arguments{"--assets", Assets.string(), "render"};
        arguments.insert(arguments.end(), source.begin(), source.end());
        arguments.insert(arguments.end(), {"--out", png.string(), "--size", "64x64"});
        // The command word must be found even behind the --assets option and its value.
        EXPECT_TRUE(LevelTool::IsRenderCommand(arguments));
        EXPECT_EQ(Run(arguments), 0) << err_.str();
        EXPECT_EQ(Engine::Texture2D::LoadPng(png)->Width(), 64);
    }
}

TEST_F(RenderCommand, BadCommandLinesAndLevelsAreToldInOneLine) {
    const std::filesystem::path png = (folder_ / "x.png").string();
    const std::filesystem::path broken = folder_ / "broken.json";
    // This is well-formed JSON but not a whole level, so the failure comes from reading the level
    // and not from the command line.
    WriteFileAtomically(broken, "{\"SizeX\": 2}");
    struct Row {
        std::vector<std::string> arguments;
        int status;
        std::string message;
    };
    // Status 2 stands for a bad command line, 1 for a level that cannot be read. "0x10" has the
    // right form, width 0 and height 10, and fails on range, while "big" fails on form. 1000 is
    // refused although 999 renders above.
    const std::vector<Row> rows{
        {{"render", "--out", png.string()},
         2,
         "render takes one of ID, --generated N or --file FILE"},
        {{"render", "1"}, 2, "render needs --out PNG"},
        {{"render", "1", "--generated", "2", "--out", png.string()}, 2, "render takes one of"},
        {{"render", "1", "--out", png.string(), "--size", "0x10"}, 2, "--size 0x10 is outside"},
        {{"render", "1", "--out", png.string(), "--size", "big"}, 2, "--size wants WxH"},
        {{"render", "--generated", "1000", "--out", png.string()}, 2, "generated level 1000"},
        {{"render", "one", "--out", png.string()}, 2, "bad number for the level id"},
        {{"render", "1", "--out", png.string(), "--fast"}, 2, "unknown option \"--fast\""},
        {{"render", "--file", broken.string(), "--out", png.string()}, 1, broken.string()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        EXPECT_EQ(Run(row.arguments), row.status);
        const std::string text = err_.str();
        EXPECT_EQ(text.rfind("quiltor-levels: ", 0), 0u) << text;
        EXPECT_NE(text.find(row.message), std::string::npos) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
    // Checked once after the loop: had one of the rows written a picture, it would still be there.
    EXPECT_FALSE(std::filesystem::exists(png));
    // Here "render" is an argument of another command, so its mere presence must not count.
    EXPECT_FALSE(LevelTool::IsRenderCommand({"show", "render"}));
}
