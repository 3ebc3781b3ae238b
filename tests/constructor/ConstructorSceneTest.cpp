#include "ConstructorWorld.h"

#include "constructor/ConstructorPalette.h"
#include "constructor/LevelSave.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Clipboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "levels/LevelCode.h"
#include "levels/LevelFile.h"
#include "model/ICell.h"
#include "model/IFigure.h"
#include "model/IFigurePool.h"
#include "model/IGameBoard.h"
#include "play/Game.h"
#include "play/core/LevelsList.h"
#include "scenes/GameScene.h"
#include "scenes/Program.h"
#include "scenes/ProgramOptions.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using namespace Vantor::Quiltor;
using Testing::ConstructorWorld;

namespace {

const std::filesystem::path Assets = std::filesystem::path(QUILTOR_SOURCE_DIR) / "assets";

class ConstructorScene : public ::testing::Test {
protected:
    void TearDown() override { LevelsList::CurrentLevelId = 1; }
    TempFolder folder_{"quiltor-constructor"};
};

std::string Point(Engine::Vector2 p) {
    std::ostringstream out;
    out << p.x << ' ' << p.y;
    return out.str();
}

// The play scene of a level file, solved by pointer input: every figure of the
// level is one cell, so the opening shuffle turns none of them and any free
// cell takes any figure.
void SolveByPointer(Engine::HeadlessHost& host, GameSceneParts* parts) {
    ASSERT_NE(parts, nullptr);
    Game& game = *parts->game;
    ASSERT_EQ(game.Level()->Name, "Tiny");
    IFigurePool& pool = *game.FigurePool();
    const IGameBoard& board = *game.GameBoard();

    for (std::size_t i = 0; i < pool.FigurePoolElements().size(); ++i) {
        SCOPED_TRACE(i);
        const FigurePtr figure = pool.FigurePoolElements()[i].Figure();
        ASSERT_EQ(figure->FigureElements().size(), 1u);
        Position free{-1, -1};
        for (int x = 0; x < board.SizeX() && free.X < 0; ++x)
            for (int y = 0; y < board.SizeY() && free.X < 0; ++y) {
                const CellPtr cell = board.Item(x, y);
                if (cell->IsActive() && !cell->IsWall() && !cell->PlacedFigure())
                    free = {x, y};
            }
        ASSERT_GE(free.X, 0);
        AbstractGameView& view = *parts->View();
        const Engine::Camera& camera = view.ViewCamera();
        const Engine::Vector2 slot =
            view.FigureHandleZone(static_cast<int>(i))->ScreenRect().Center();
        // The game floats a lifted figure a tenth of the screen above the
        // pointer, centred on it.
        const Engine::Vector3 anchor =
            camera.WorldToScreenPoint(view.GetWorldPositionByCorePosition(free).first);
        const Engine::Vector3 centre =
            camera.WorldToScreenPoint({figure->LocalCenter().x, figure->LocalCenter().y, 0.0f});
        const Engine::Vector3 origin = camera.WorldToScreenPoint({0.0f, 0.0f, 0.0f});
        const Engine::Vector2 to{anchor.x + centre.x - origin.x,
                                 anchor.y + centre.y - origin.y - 960.0f / 10.0f};
        host.Run(Engine::InputScript::Parse("down " + Point(slot) + "\nframes 40\nmove " +
                                            Point((slot + to) * 0.5f) + " 1\nmove " + Point(to) +
                                            " 1\nup\n"));
        ASSERT_TRUE(pool.FigurePoolElements()[i].Placed()) << "drop refused";
    }
    for (int f = 0; f < 600 && !parts->winPanelNode->ActiveInHierarchy(); ++f)
        host.Step();
    EXPECT_TRUE(parts->winPanelNode->ActiveInHierarchy()) << "no win panel";
}

std::string LabelOf(const Engine::Button& button) {
    return button.GetNode().FindChild("Label")->GetComponent<Engine::Text>()->GetText();
}

// `quiltor --level-file` plays the file to its win panel, which offers the
// same level again and to quit, never the campaign or the map.
void PlayToWinPanel(const std::filesystem::path& levelFile, const std::filesystem::path& prefs) {
    const ProgramOptions options =
        ParseProgramOptions({"--level-file", levelFile.string(), "--prefs", prefs.string()});
    ProgramSession session(options, Assets);
    Engine::HeadlessHost host(session.App(), 540, 960);
    host.Step();
    auto* parts = session.App().GetSceneManager().FindComponent<GameSceneParts>();
    SolveByPointer(host, parts);
    ASSERT_TRUE(parts->nextLevelButton->GetNode().ActiveInHierarchy());
    EXPECT_EQ(LabelOf(*parts->nextLevelButton), "Play again");
    EXPECT_EQ(LabelOf(*parts->winMapButton), "Quit");

    const auto centre = [](const Engine::Button& b) {
        return Point(b.GetNode().GetComponent<Engine::RectTransform>()->ScreenRect().Center());
    };
    host.Run(Engine::InputScript::Parse("tap " + centre(*parts->nextLevelButton) + "\nframes 1\n"));
    EXPECT_EQ(LevelsList::CurrentLevelId, 1);
    EXPECT_FALSE(parts->winPanelNode->ActiveInHierarchy());
    EXPECT_FALSE(parts->game->FigurePool()->FigurePoolElements()[0].Placed()) << "not afresh";
    SolveByPointer(host, parts);
    host.Run(Engine::InputScript::Parse("tap " + centre(*parts->winMapButton) + "\nframes 1\n"));
    EXPECT_TRUE(session.App().GetSceneManager().QuitRequested());
    EXPECT_EQ(session.App().GetSceneManager().ActiveScene()->Name(), "Game");
}

// In a level-file play the back key quits, from the level as from its win panel.
void BackKeyQuits(const std::filesystem::path& levelFile) {
    ProgramSession session(ParseProgramOptions({"--level-file", levelFile.string()}), Assets);
    Engine::HeadlessHost host(session.App(), 540, 960);
    host.Run(Engine::InputScript::Parse("frames 2\nback\nframes 1\n"));
    EXPECT_TRUE(session.App().GetSceneManager().QuitRequested());
    EXPECT_EQ(session.App().GetSceneManager().ActiveScene()->Name(), "Game");
}

} // namespace

// An author's round trip: a board painted with pointer and keys, saved with
// the Save button, loaded into a fresh constructor, and played to the win.
TEST_F(ConstructorScene, PaintSaveLoadAndPlay) {
    const std::filesystem::path file = folder_ / "tiny.json";
    {
        ConstructorWorld world(file);
        GameBoardConstructor& c = world.Constructor();
        // 3 x 2 squares, then the scene's own name typed over.
        world.Run("key Left\nkey Left\nkey Down\nkey Down\nkey Down\nkey R\n");
        ASSERT_EQ(c.GameBoard()->SizeX(), 3);
        ASSERT_EQ(c.GameBoard()->SizeY(), 2);
        std::string typing = "key E\n";
        for (std::size_t i = 0; i < c.Name.size(); ++i)
            typing += "key Backspace\n";
        world.Run(typing + "text Tiny\nkey Return\nkey I\n");
        ASSERT_EQ(c.Name, "Tiny");

        world.Key("A");
        world.Key("1");
        world.Press({0, 0});
        world.Key("2");
        world.Press({1, 0});
        world.Key("3");
        world.Press({0, 1});
        world.Key("4");
        world.Press({1, 1});
        world.Key("W");
        world.Press({2, 0});
        world.Key("N");
        world.Press({2, 1});
        world.Click("Save");
        EXPECT_EQ(world.Controls().Status().rfind("saved " + file.string() + "; level code", 0),
                  0u);
        EXPECT_NE(world.log.end(), std::find(world.log.begin(), world.log.end(), "Start"));
    }
    const Level saved = ReadLevelFile(file);
    EXPECT_EQ(saved.Name, "Tiny");
    EXPECT_EQ(saved.FigureCount, 4);
    EXPECT_EQ(saved.SizeX, 3);
    EXPECT_EQ(saved.SizeY, 2);

    {
        ConstructorWorld fresh(file);
        const GameBoardConstructor& c = fresh.Constructor();
        EXPECT_EQ(c.Name, "Tiny");
        EXPECT_EQ(c.FigureIndexes()(1, 1), 4);
        EXPECT_EQ(c.CellsMode()(2, 0), ConstructorMode::wall);
        EXPECT_EQ(c.CellsMode()(2, 1), ConstructorMode::normal);
        EXPECT_EQ(fresh.ColorAt({2, 1}), std::nullopt) << "not part of the loaded board";
        EXPECT_EQ(fresh.Controls().Status(), "loaded " + file.string());
    }

    const std::filesystem::path prefs = folder_ / "progress.db";
    PlayToWinPanel(file, prefs);
    EXPECT_FALSE(std::filesystem::exists(prefs)) << "a tried level leaves the store alone";
    BackKeyQuits(file);
}

// The author sees what is wrong, and the old file stays as it was.
TEST_F(ConstructorScene, RefusedSaveShowsTheFaultAndKeepsTheFile) {
    const std::filesystem::path file = folder_ / "kept.json";
    {
        ConstructorWorld world(file);
        world.Key("A");
        world.Key("1");
        world.Press({0, 0});
        world.Key("S");
        ASSERT_EQ(world.Controls().Status().rfind("saved " + file.string() + "; level code", 0),
                  0u);
    }
    const std::string before = ReadTextFile(file);
    ConstructorWorld world(file);
    world.Key("W");
    world.Press({0, 0});
    world.Key("S");
    // The top bar shows the file; the status line names it short and is read
    // whole, broken into lines that fit the bar.
    const std::string& status = world.Controls().Status();
    EXPECT_EQ(status, "not saved: kept.json: the board has no playable cell; paint cells in "
                      "active mode");
    const auto* label = world.app.GetSceneManager().ActiveScene()->FindNode("Status");
    std::string shown = label->GetComponent<Engine::Text>()->GetText();
    std::istringstream lines(shown);
    std::vector<std::string> pieces;
    for (std::string line; std::getline(lines, line);)
        pieces.push_back(line);
    EXPECT_EQ(pieces.size(), 2u) << shown;
    for (const std::string& piece : pieces)
        EXPECT_LE(piece.size(), 76u) << piece;
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    EXPECT_EQ(shown, status);
    EXPECT_EQ(
        std::count(world.log.begin(), world.log.end(),
                   file.string() + ": the board has no playable cell; paint cells in active mode"),
        1)
        << "the debug log names the whole path";
    EXPECT_EQ(ReadTextFile(file), before);

    // A file that is not a level is told, and the board stays (the unsaved
    // wall takes a second L).
    WriteFileAtomically(file, "{\"SizeX\": 3}");
    world.Key("L");
    world.Key("L");
    EXPECT_EQ(world.Controls().Status().rfind("not loaded: kept.json", 0), 0u)
        << world.Controls().Status();
    EXPECT_EQ(world.Constructor().CellsMode()(0, 0), ConstructorMode::wall);
    Level generated;
    generated.BuildRandom(3);
    WriteLevelFile(file, generated);
    world.Key("L");
    EXPECT_EQ(world.Controls().Status(),
              "not loaded: kept.json: a generated level has no cells to edit");
    EXPECT_EQ(world.Constructor().CellsMode()(0, 0), ConstructorMode::wall);
}

// Painting not yet saved is dropped by a rebuild or a load only when asked
// for twice over the same painting; saved painting goes at once.
TEST_F(ConstructorScene, RebuildAndLoadAskBeforeDroppingUnsavedPainting) {
    const std::filesystem::path file = folder_ / "asked.json";
    ConstructorWorld world(file);
    GameBoardConstructor& c = world.Constructor();
    const std::string asksRebuild =
        "the painting is not saved: Rebuild (R) again drops it, Save (S) keeps it";
    world.Key("R");
    EXPECT_EQ(world.Controls().Status(), "blank 5 x 5 board") << "nothing painted yet";

    world.Run("key A\nkey 1\n");
    world.Press({0, 0});
    world.Key("R");
    EXPECT_EQ(world.Controls().Status(), asksRebuild);
    EXPECT_EQ(c.CellsMode()(0, 0), ConstructorMode::active);
    world.Press({1, 0});
    world.Click("Rebuild");
    EXPECT_EQ(c.CellsMode()(1, 0), ConstructorMode::active) << "a changed painting asks again";
    world.Key("L");
    EXPECT_EQ(world.Controls().Status(),
              "the painting is not saved: Load (L) again drops it, Save (S) keeps it");
    world.Key("R");
    EXPECT_EQ(c.CellsMode()(1, 0), ConstructorMode::active) << "asked about a load, not this";
    world.Key("R");
    EXPECT_EQ(c.CellsMode()(1, 0), ConstructorMode::normal);

    world.Press({2, 2});
    ASSERT_TRUE(world.Controls().Save());
    world.Key("L");
    EXPECT_EQ(world.Controls().Status(), "loaded " + file.string());
    world.Key("R");
    EXPECT_EQ(world.Controls().Status(), "blank 5 x 5 board") << "the loaded painting is kept";
}

// A grid kind chosen for the next rebuild is not yet the painting's: the
// file holds the board the author sees.
TEST_F(ConstructorScene, SaveWritesTheGridKindOfTheBoardShown) {
    const std::filesystem::path file = folder_ / "shown.json";
    ConstructorWorld world(file);
    world.Run("key G\nkey R\nkey A\nkey 1\n");
    world.Press({1, 1});
    world.Key("G");
    ASSERT_EQ(world.Constructor().Mode(), GameMode::Triangle);
    world.Key("S");
    ASSERT_EQ(world.Controls().Status().rfind("saved " + file.string() + "; level code", 0), 0u);
    EXPECT_EQ(ReadLevelFile(file).GameMode, GameMode::Hexagon);
}

// A stroke paints every cell the pointer passes over, however fast it moves;
// one that starts on a control is the control's.
TEST_F(ConstructorScene, AStrokePaintsEveryCellItPassesOver) {
    ConstructorWorld world;
    GameBoardConstructor& c = world.Constructor();
    world.Run("key A\nkey 1\ndown " + Point(world.ScreenOf({0, 0})) + "\nmove " +
              Point(world.ScreenOf({4, 0})) + " 2\nmove " + Point(world.ScreenOf({4, 4})) +
              " 1\nup\n");
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            const bool stroked = y == 0 || x == 4;
            EXPECT_EQ(c.CellsMode()(x, y),
                      stroked ? ConstructorMode::active : ConstructorMode::normal)
                << x << ", " << y;
            EXPECT_EQ(c.FigureIndexes()(x, y), stroked ? 1 : 0) << x << ", " << y;
        }

    // Walls along a stroke that leaves the board at the top.
    world.Run("key W\ndown " + Point(world.ScreenOf({0, 2})) + "\nmove " +
              Point(world.ScreenOf({2, 2})) + " 1\nmove 270 950 1\nup\n");
    for (const Position p : {Position{0, 2}, {1, 2}, {2, 2}, {2, 3}, {2, 4}})
        EXPECT_TRUE(c.GameBoard()->Item(p.X, p.Y)->IsWall()) << p.X << ", " << p.Y;
    EXPECT_EQ(c.CellsMode()(3, 2), ConstructorMode::normal);

    // From the "Normal" button across the board: only the button hears it.
    world.Run("down " + Point(world.ScreenOfControl("Normal")) + "\nmove " +
              Point(world.ScreenOf({0, 0})) + " 3\nmove " + Point(world.ScreenOf({4, 0})) +
              " 3\nup\n");
    EXPECT_EQ(c.CellsMode()(0, 0), ConstructorMode::active);
    EXPECT_EQ(c.CellsMode()(2, 2), ConstructorMode::wall);
}

// The back key and the close button leave the constructor; over painting not
// saved they ask first, and the same again goes. The back key ends typing a
// name before it leaves.
TEST_F(ConstructorScene, TheBackKeyAndTheCloseButtonQuitAskingFirst) {
    const std::string asks = "the painting is not saved: Quit (";
    for (const std::string leave : {"back", "close"}) {
        SCOPED_TRACE(leave);
        const std::filesystem::path file = folder_ / (leave + ".json");
        {
            ConstructorWorld world(file);
            world.Run(leave + "\n");
            EXPECT_TRUE(world.app.GetSceneManager().QuitRequested()) << "nothing painted";
        }
        ConstructorWorld world(file);
        world.Run("key A\nkey 1\n");
        world.Press({1, 1});
        world.Run(leave + "\n");
        EXPECT_FALSE(world.app.GetSceneManager().QuitRequested());
        EXPECT_EQ(world.Controls().Status().rfind(asks, 0), 0u) << world.Controls().Status();
        world.Run(leave + "\n");
        EXPECT_TRUE(world.app.GetSceneManager().QuitRequested());

        ConstructorWorld saved(file);
        saved.Run("key A\nkey 1\n");
        saved.Press({1, 1});
        saved.Run("key S\n" + leave + "\n");
        EXPECT_TRUE(saved.app.GetSceneManager().QuitRequested()) << saved.Controls().Status();
    }
    ConstructorWorld world;
    world.Run("key E\nback\n");
    EXPECT_FALSE(world.Controls().EditingName());
    EXPECT_FALSE(world.app.GetSceneManager().QuitRequested());
    EXPECT_FALSE(world.app.GetInput().TextInputActive()) << "the keyboard goes with the field";
}

// The name is typed as text: case, punctuation and letters beyond ASCII stay;
// a backspace takes one letter, however many bytes it has. The file made from
// the name keeps to its folder.
TEST_F(ConstructorScene, TheNameTakesTextAsTyped) {
    ConstructorWorld world;
    GameBoardConstructor& c = world.Constructor();
    std::string typing = "key E\n";
    for (std::size_t i = 0; i < c.Name.size(); ++i)
        typing += "key Backspace\n";
    world.Run(typing);
    EXPECT_TRUE(world.app.GetInput().TextInputActive());
    EXPECT_EQ(c.Name, "");
    world.Run("text UX Test: \xC3\xBCn\xC3\xAF!\nkey R\nkey Backspace\nkey Backspace\n");
    EXPECT_EQ(c.Name, "UX Test: \xC3\xBCn") << "keys other than the editing ones type nothing";
    world.Run("text /../x\nkey Return\n");
    EXPECT_FALSE(world.Controls().EditingName());
    EXPECT_EQ(c.Name, "UX Test: \xC3\xBCn/../x");
    EXPECT_EQ(world.Controls().File(), std::filesystem::path(".") / "UX_Test_nx.json");

    world.Run("key E\ntext " + std::string(60, 'x') + "\nkey Return\n");
    EXPECT_EQ(c.Name.size(), 40u + 1u) << "at most 40 letters, the two-byte one counted once";
}

// The controls clamp what the board takes and show what is chosen.
TEST_F(ConstructorScene, ControlsClampAndShowTheSettings) {
    ConstructorWorld world;
    GameBoardConstructor& c = world.Constructor();
    ConstructorControls& controls = world.Controls();
    controls.ChangeSize(-10, 20);
    EXPECT_EQ(c.SizeX, 1);
    EXPECT_EQ(c.SizeY, 15);
    world.Key("9");
    EXPECT_EQ(c.FigureIndex(), 0) << "no figure 9";
    world.Key("8");
    world.Click("+");
    EXPECT_EQ(c.FigureIndex(), 8);
    world.Click("Hexagon");
    EXPECT_EQ(c.Mode(), GameMode::Hexagon);
    world.Key("G");
    EXPECT_EQ(c.Mode(), GameMode::Triangle);
    world.Key("R");
    EXPECT_EQ(c.GameBoard()->SizeX(), 1);
    EXPECT_EQ(c.GameBoard()->SizeY(), 15);

    // Figure 8's colour from the palette, on its swatch and its cells.
    world.Key("A");
    world.Press({0, 3});
    world.Click("Colour 3");
    EXPECT_EQ(c.FigureColors.at(7), ConstructorPalette::Figures[2]);
    EXPECT_EQ(world.ColorAt({0, 3}), ConstructorPalette::Figures[2]);
    const auto* swatch = world.app.GetSceneManager()
                             .ActiveScene()
                             ->FindNode("Figure colour")
                             ->GetComponent<Engine::Image>();
    EXPECT_EQ(swatch->GetColor(), ConstructorPalette::Figures[2]);
    world.Key("B");
    EXPECT_EQ(c.BackgroundColor, ConstructorPalette::Backgrounds[1]);
    EXPECT_EQ(world.View().ViewCamera().BackgroundColor(), ConstructorPalette::Backgrounds[1]);
    world.Key("F");
    EXPECT_EQ(c.WinFillColor, ConstructorPalette::WinFills[1]);
}

// The first authored level painted again cell by cell with pointer and keys.
// The colours are no painting matter: the author sets the level's own on the
// constructor. The saved text differs from the asset only where the asset's
// writer spells a whole number "1.0" and the game's writer "1".
TEST_F(ConstructorScene, AnAuthoredLevelRemadeSavesTheSameFile) {
    const std::filesystem::path asset = Assets / "Levels" / "House.json";
    const Level house = ReadLevelFile(asset);
    const std::filesystem::path file = folder_ / "House.json";
    ConstructorWorld world(file);
    GameBoardConstructor& c = world.Constructor();
    c.FigureColors = house.FigureColors;
    c.BackgroundColor = house.BackgroundColor;
    c.WinFillColor = house.WinFillColor;

    std::string script;
    for (int i = static_cast<int>(EffectiveGameMode(house.GameMode)); i > 0; --i)
        script += "key G\n";
    for (int x = c.SizeX; x != house.SizeX; x += x < house.SizeX ? 1 : -1)
        script += x < house.SizeX ? "key Right\n" : "key Left\n";
    for (int y = c.SizeY; y != house.SizeY; y += y < house.SizeY ? 1 : -1)
        script += y < house.SizeY ? "key Up\n" : "key Down\n";
    for (int s = 0; s < house.Seed; ++s)
        script += "key ]\n";
    script += "key R\nkey E\n";
    for (std::size_t i = 0; i < c.Name.size(); ++i)
        script += "key Backspace\n";
    world.Run(script + "text " + house.Name + "\nkey Return\n");
    ASSERT_EQ(c.Name, house.Name);

    script.clear();
    for (const LevelCell& cell : house.LevelCells) {
        const char* mode[] = {"N", "A", "W"};
        script += std::string("key ") + mode[static_cast<int>(cell.Mode)] + "\nkey " +
                  std::to_string(cell.FigureIndex) + "\ndown " +
                  Point(world.ScreenOf({cell.X, cell.Y})) + "\nup\n";
    }
    world.Run(script);
    ASSERT_TRUE(world.Controls().Save()) << world.Controls().Status();

    std::string authored = ReadTextFile(asset);
    for (std::size_t at = authored.find(".0,"); at != std::string::npos;
         at = authored.find(".0,", at))
        authored.erase(at, 2);
    for (std::size_t at = authored.find(".0}"); at != std::string::npos;
         at = authored.find(".0}", at))
        authored.erase(at, 2);
    EXPECT_EQ(ReadTextFile(file), authored);
    EXPECT_EQ(ReadLevelFile(file), house);
}

// K puts the painting's level code on the clipboard; Ctrl+V loads a code from
// it, asking first when painting would be lost, and refuses a damaged one in
// one line. Saving puts the saved level's code there too.
TEST_F(ConstructorScene, LevelCodesGoToTheClipboardAndComeBackByPasting) {
    const std::filesystem::path file = folder_ / "Apple.json";
    std::filesystem::copy_file(Assets / "Levels" / "Apple.json", file);
    const std::string apple = LevelToJson(ReadLevelFile(file));
    ConstructorWorld world(file);
    world.Run("key K\n");
    const std::string code = world.Controls().LastCode();
    EXPECT_EQ(Engine::ClipboardText(), code);
    EXPECT_EQ(LevelToJson(DecodeLevelCode(code)), apple);
    EXPECT_EQ(world.Controls().Status().rfind("level code copied (", 0), 0u)
        << world.Controls().Status();

    Engine::SetClipboardText(code.substr(0, code.size() - 3));
    world.Run("key Ctrl+V\n");
    EXPECT_EQ(world.Controls().Status(),
              "not pasted: level code: its checksum does not match (a letter changed, or the "
              "code is cut off)");

    // A blank board painted on: the paste asks, then takes the code.
    world.Run("key R\nkey A\nkey 1\n");
    world.Press({0, 0});
    ASSERT_NE(LevelToJson(MakeLevel(world.Constructor(), world.Controls().Seed())), apple);
    Engine::SetClipboardText(" " + code + "\n");
    world.Run("key Ctrl+V\n");
    EXPECT_NE(world.Controls().Status().find("Paste (Ctrl+V) again"), std::string::npos)
        << world.Controls().Status();
    world.Run("key Ctrl+V\n");
    EXPECT_EQ(world.Controls().Status(), "pasted the level \"Apple\"; S saves it");
    EXPECT_EQ(LevelToJson(MakeLevel(world.Constructor(), world.Controls().Seed())), apple);

    Engine::SetClipboardText("");
    world.Run("key S\n");
    EXPECT_EQ(world.Controls().Status().rfind("saved " + file.string() + "; level code copied", 0),
              0u)
        << world.Controls().Status();
    EXPECT_EQ(Engine::ClipboardText(), code);
}
