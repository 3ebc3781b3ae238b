/*
 * Draws one level, solved, into a PNG without a window. The arguments are parsed into a
 * RenderLine, LevelOf fetches the level it names, and RenderLevel builds board and pool, loads a
 * small scene around them, puts each figure back where it was cut from and saves a screenshot.
 * Picture ties these together: the view reads board, pool, level and scene config through it, so
 * it must be filled and the scene loaded before the view is built. Bad arguments travel as
 * RenderUsageError and end as status 2, a std::exception as status 1.
 */
#include "RenderCommand.h"

#include "composition/Config.h"
#include "engine/assets/AssetPaths.h"
#include "engine/host/HeadlessHost.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "levels/LevelFile.h"
#include "levels/LevelsListFile.h"
#include "model/FigurePool.h"
#include "model/GameBoard.h"
#include "play/core/LevelSetup.h"
#include "play/core/LevelsList.h"
#include "scenes/SceneRoots.h"
#include "view/CellTemplates.h"
#include "view/IGame.h"
#include "view/IView.h"
#include "view/ViewFactory.h"

#include <charconv>
#include <cstdlib>
#include <exception>
#include <optional>
#include <ostream>

namespace Vantor::Quiltor::LevelTool {

namespace {

// Kept apart from std::exception so that RenderCommand can return 2 for it and 1 for the rest.
struct RenderUsageError {
    std::string message;
};

// The largest width and height accepted, so 8192x8192 still passes.
constexpr int MaxPictureSide = 8192;

int Number(const std::string& text, const char* what) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "80px" stops at the p and is refused, as are an empty text
    // and a number that overflows int.
    if (text.empty() || error != std::errc() || stop != end)
        throw RenderUsageError{std::string("bad number for ") + what + ": \"" + text + "\""};
    return value;
}

struct RenderLine {
    std::filesystem::path assets;
    std::optional<int> id;
    std::optional<int> generated;
    std::filesystem::path file;
    std::filesystem::path out;
    int width = 800;
    int height = 800;
};

RenderLine Parse(const std::vector<std::string>& arguments, const std::filesystem::path& assets) {
    RenderLine line;
    line.assets = assets;
    // Counts each naming of a level, repeats included, so "--file a --file b" is refused just like
    // an id together with --generated.
    int sources = 0;
    // Moves the caller's index on to the value, so the loop does not see it again. The value is
    // taken whatever it looks like: "--generated -1" gets as far as the range check in LevelOf.
    const auto value = [&](std::size_t& i) -> const std::string& {
        if (i + 1 == arguments.size())
            throw RenderUsageError{arguments[i] + " needs a value"};
        return arguments[++i];
    };
    bool command = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--assets") {
            line.assets = value(i);
            if (std::error_code ec; !std::filesystem::is_directory(line.assets, ec))
                throw RenderUsageError{"asset folder \"" + line.assets.string() + "\" not found"};
        } else if (a == "--generated") {
            line.generated = Number(value(i), "the generated level");
            ++sources;
        } else if (a == "--file") {
            line.file = value(i);
            ++sources;
        } else if (a == "--out") {
            line.out = value(i);
        } else if (a == "--size") {
            const std::string& size = value(i);
            // The first x splits the size: "640x480" gives 640 and 480. In "640x480x2" the height
            // would be "480x2", which Number refuses.
            const auto x = size.find('x');
            if (x == std::string::npos)
                throw RenderUsageError{"--size wants WxH, got \"" + size + "\""};
            line.width = Number(size.substr(0, x), "the width");
            line.height = Number(size.substr(x + 1), "the height");
            if (line.width < 1 || line.height < 1 || line.width > MaxPictureSide ||
                line.height > MaxPictureSide)
                throw RenderUsageError{"--size " + size + " is outside 1x1.." +
                                       std::to_string(MaxPictureSide) + "x" +
                                       std::to_string(MaxPictureSide)};
        } else if (!command && a == "render") {
            // Only the first "render" is the command; a second one is treated as an operand and
            // refused.
            command = true;
        } else if (!a.empty() && a[0] == '-' && (a.size() == 1 || a[1] < '0' || a[1] > '9')) {
            // A dash before a digit goes on to be read as an id, so "-3" is reported as out of
            // range and not as an unknown option.
            throw RenderUsageError{"unknown option \"" + a + "\""};
        } else if (!line.id) {
            line.id = Number(a, "the level id");
            ++sources;
        } else {
            throw RenderUsageError{"render takes one level, got \"" + a + "\" as well"};
        }
    }
    // Checked after the loop because the options may come in any order.
    if (sources != 1)
        throw RenderUsageError{"render takes one of ID, --generated N or --file FILE"};
    if (line.out.empty())
        throw RenderUsageError{"render needs --out PNG"};
    return line;
}

Level LevelOf(const RenderLine& line) {
    if (line.generated) {
        if (*line.generated < 0 || *line.generated >= LevelsList::RandomLevelsCount)
            throw RenderUsageError{"generated level " + std::to_string(*line.generated) +
                                   " is outside 0.." +
                                   std::to_string(LevelsList::RandomLevelsCount - 1)};
        Level level;
        level.BuildRandom(*line.generated);
        return level;
    }
    if (!line.file.empty())
        return ReadLevelFile(line.file);
    Engine::MemoryPreferences preferences;
    const LevelsList list(LoadAuthoredLevels(line.assets), preferences);
    if (*line.id < 1 || *line.id > list.Count())
        throw RenderUsageError{"level id " + std::to_string(*line.id) + " is outside 1.." +
                               std::to_string(list.Count())};
    // Returned by value, so the caller's level does not depend on the list, which ends with this
    // function.
    return *list[*line.id - 1];
}

// The board, its figures and the scene objects a view draws into.
struct Picture : IGame {
    // Points at a component that BuildScene adds to the scene; null until the scene has loaded,
    // and not owned here.
    Vantor::Quiltor::Config* config = nullptr;
    // The getters below bear the same names as the types, so inside this struct the types are
    // written with their namespace.
    std::shared_ptr<Vantor::Quiltor::GameBoard> board;
    std::shared_ptr<Vantor::Quiltor::FigurePool> pool;
    std::shared_ptr<const Vantor::Quiltor::Level> level;

    IGameBoard* GameBoard() const override { return board.get(); }
    IFigurePool* FigurePool() const override { return pool.get(); }
    IConfig* Config() const override { return config; }
    const Vantor::Quiltor::Level* Level() const override { return level.get(); }
};

// The board fills the picture but for a small margin; the pool strip, which
// the view wants, is empty and out of sight.
void BuildScene(Engine::Scene& scene, Picture& picture) {
    const Vantor::Quiltor::BoardSceneRoots roots = Vantor::Quiltor::CreateBoardSceneRoots(scene);
    Engine::Node& board = *roots.board;
    Engine::Node& figures = *roots.figures;
    Engine::CanvasScaler* scaler = nullptr;
    Engine::Node& canvas = Vantor::Quiltor::CreateScreenCanvas(scene, "Canvas", 0, &scaler);
    Engine::Node& rectNode = canvas.CreateChild("Board view");
    auto& rect = rectNode.AddComponent<Engine::RectTransform>();
    // The anchors are fractions of the canvas: a side of 800 pixels leaves 24 at each edge and 752
    // for the board. The zero size delta adds nothing to that.
    rect.SetAnchors({0.03f, 0.03f}, {0.97f, 0.97f});
    rect.SetSizeDelta({0.0f, 0.0f});
    Engine::Node& strip = canvas.CreateChild("Pool");
    strip.AddComponent<Engine::RectTransform>().SetSizeDelta({0.0f, 0.0f});
    // Comes last because Config takes the addresses of the nodes and components made above,
    // matched by position.
    picture.config = &scene.CreateRoot("Config").AddComponent<Vantor::Quiltor::Config>(
        Vantor::Quiltor::Config::Objects{&board, &strip, &rect, &figures, scaler, nullptr,
                                         nullptr});
}

// Sets the variable only if it is not there yet, so a driver chosen by the user stays. setenv does
// this through its last argument 0; _putenv_s would overwrite, hence the test before it.
void SetEnvironmentDefault(const char* name, const char* value) {
#ifdef _WIN32
    if (!std::getenv(name))
        _putenv_s(name, value);
#else
    setenv(name, value, 0);
#endif
}

} // namespace

// The word after --assets is skipped as a folder, even if it is "render". The first other word
// decides, so "--size 9x9 render" is not a render command here.
bool IsRenderCommand(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--assets") {
            ++i;
            continue;
        }
        return arguments[i] == "render";
    }
    return false;
}

void RenderLevel(const Level& level, int width, int height, const std::filesystem::path& png) {
    // SDL picks its drivers when it starts up, so both defaults must be set before the host
    // exists.
    SetEnvironmentDefault("SDL_VIDEODRIVER", "dummy");
    SetEnvironmentDefault("SDL_AUDIODRIVER", "dummy");
    // The picture shows the level's own answer, every figure as it was cut.
    OpenedLevel opened = OpenLevel(level, PoolStart::AsCut);

    // Declared before the application, so it outlives the scene whose builder holds a reference to
    // it.
    Picture picture;
    picture.level = std::make_shared<const Level>(level);
    // Only board and pool are moved out; opened.Solution is still needed in the loop below.
    picture.board = std::move(opened.Board);
    picture.pool = std::move(opened.Pool);

    Engine::Application app;
    RegisterCellTemplates(app.GetResources());
    app.GetSceneManager().RegisterScene(
        "Render", [&picture](Engine::Scene& scene) { BuildScene(scene, picture); });
    Engine::HeadlessHost host(app, width, height);
    app.GetSceneManager().LoadScene("Render");
    // Lets the requested scene load, which runs BuildScene and sets picture.config before the view
    // is built.
    host.Step();

    const std::shared_ptr<IView> view = BuildView(level.GameMode, picture);
    view->Visualize();
    // The index serves as figure number for the pool and the view as well, so the solution must be
    // in pool order.
    for (std::size_t i = 0; i < opened.Solution.size(); ++i) {
        const CutFigure& cut = opened.Solution[i];
        const auto& cells = cut.Cells;
        // The empty test comes first because front() on an empty list is undefined. The first cell
        // is the anchor for the board and, below, for the view.
        if (cells.empty() || !picture.board->TrySpawn(cut.Figure, cells.front()))
            throw std::runtime_error("figure " + std::to_string(i + 1) +
                                     " does not fit back where it was cut from");
        picture.pool->SetPlacedStatus(static_cast<int>(i), true);
        view->SetFigurePositionToGameboard(
            static_cast<int>(i), view->GetWorldPositionByCorePosition(cells.front()).first);
    }
    // Another step, so that the picture includes the figures placed since the first one.
    host.Step();
    host.SaveScreenshot(png);
}

int RenderCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                  const std::filesystem::path& defaultAssets) {
    try {
        const RenderLine line = Parse(arguments, defaultAssets);
        // The sprites come from the same folder as the levels, not from
        // wherever the engine would guess (an installed tool has no source tree).
        Engine::SetAssetRoot(line.assets);
        // The asset root must be set by now, since drawing loads the sprites. LevelOf runs before
        // any drawing, and its range errors still end as status 2.
        RenderLevel(LevelOf(line), line.width, line.height, line.out);
        out << line.out.string() << '\n';
        // The literals 0, 2 and 1 in this function must match ExitOk, ExitUsage and ExitFaulty in
        // LevelTool.h, which is not included here.
        return 0;
    } catch (const RenderUsageError& error) {
        err << "quiltor-levels: " << error.message << '\n';
        return 2;
    } catch (const std::exception& error) {
        err << "quiltor-levels: " << error.what() << '\n';
        return 1;
    }
}

} // namespace Vantor::Quiltor::LevelTool
