/*
 * Turns the program options into a running game and its exit status. RunProgram finds the assets,
 * reads the input script if one is needed, and creates a ProgramSession, which sets up the store,
 * the levels and the scenes. It then runs autoplay, a headless script or a window on the session's
 * application. Faults in the options are raised as ProgramStartError and end with status 2, while
 * another std::exception ends with 1.
 */
#include "scenes/Program.h"

#include "engine/assets/AssetPaths.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/InputScript.h"
#include "engine/host/MainLoop.h"
#include "engine/host/PreferencesPath.h"
#include "engine/host/StopSignals.h"
#include "engine/host/WindowHost.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/prefs/SqlitePreferences.h"
#include "engine/scene/Application.h"
#include "levels/LevelCode.h"
#include "levels/LevelFile.h"
#include "play/core/LevelsList.h"
#include "scenes/Autoplay.h"
#include "scenes/ConstructorScene.h"
#include "scenes/GameScene.h"
#include "scenes/MapScene.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <ostream>
#include <stdexcept>

namespace Vantor::Quiltor {

namespace {

// Without an X11 or Wayland display SDL falls back to its offscreen driver: a
// window nobody sees and a game that never ends. A driver named in
// SDL_VIDEODRIVER (a console's kmsdrm, say) is the user's choice and is kept.
bool NoDisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
    // A variable set to an empty string counts as unset, so DISPLAY="" is the same as no DISPLAY.
    const auto unset = [](const char* name) {
        const char* value = std::getenv(name);
        return value == nullptr || *value == '\0';
    };
    return unset("SDL_VIDEODRIVER") && unset("DISPLAY") && unset("WAYLAND_DISPLAY");
#else
    return false;
#endif
}

// The error_code overload makes a folder that cannot be examined give false instead of throwing.
bool HoldsLevelList(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::is_regular_file(folder / "LevelsList.json", ec);
}

// A run ended by SIGINT or SIGTERM exits as a shell expects of one killed by it.
int StatusAfterRun(int status) {
    // SIGINT (2) gives 130 and SIGTERM (15) gives 143, in place of the run's own status.
    const int signal = Engine::StopSignal();
    return signal != 0 ? 128 + signal : status;
}

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

// Returns the default path when none is given. Otherwise the folder must exist already, but the
// file itself need not.
std::filesystem::path PreferencesFile(const std::filesystem::path& given) {
    if (given.empty()) {
        try {
            return Engine::DefaultPreferencesPath();
        } catch (const std::exception& e) {
            throw ProgramStartError(std::string(e.what()) + "; give a file with --prefs PATH");
        }
    }
    // A bare file name has an empty parent path, which is_directory would reject, so it is checked
    // as the current folder.
    const std::filesystem::path folder = given.parent_path().empty() ? "." : given.parent_path();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        throw ProgramStartError("--prefs: folder " + Quoted(folder) + " does not exist");
    if (std::filesystem::is_directory(given, ec))
        throw ProgramStartError("--prefs: " + Quoted(given) + " is a folder, not a file");
    return given;
}

} // namespace

// A given folder is final: if it is missing or lacks the level list, this throws and does not try
// the defaults. The defaults are tried in order and the first one holding LevelsList.json wins.
std::filesystem::path FindAssets(const std::filesystem::path& given,
                                 const std::vector<std::filesystem::path>& defaults) {
    std::error_code ec;
    if (!given.empty()) {
        if (!std::filesystem::is_directory(given, ec))
            throw ProgramStartError("asset folder " + Quoted(given) + " not found");
        if (!HoldsLevelList(given))
            throw ProgramStartError("asset folder " + Quoted(given) + " has no LevelsList.json");
        return given;
    }
    std::string looked;
    for (const auto& folder : defaults) {
        if (folder.empty())
            continue;
        if (HoldsLevelList(folder))
            return folder;
        // Gathers the folders tried for the error message; empty paths were skipped above and are
        // not named.
        looked += (looked.empty() ? "" : ", ") + folder.string();
    }
    throw ProgramStartError("no assets folder found (looked in " +
                            (looked.empty() ? std::string("nothing") : looked) +
                            "); give one with --assets DIR");
}

ProgramSession::ProgramSession(const ProgramOptions& options, const std::filesystem::path& assets) {
    // Set before the levels and scenes, so that asset lookups made while they load already have a
    // root.
    Engine::SetAssetRoot(assets);
    // The constructor mode ends here with only app_ set; preferences_ and levels_ stay empty.
    if (options.constructor) {
        app_ = std::make_unique<Engine::Application>();
        RegisterConstructorScene(*app_, ConstructorSceneOptions{options.constructorFile, {}});
        app_->GetSceneManager().LoadScene(ConstructorSceneName);
        return;
    }
    try {
        if (options.SingleLevel()) {
            // A level being tried out: its play leaves the progress store alone.
            preferences_ = std::make_unique<Engine::MemoryPreferences>();
            // A level file takes precedence over a level code when both are present.
            Level level = options.levelFile.empty() ? DecodeLevelCode(options.levelCode)
                                                    : ReadLevelFile(options.levelFile);
            // The list is given *preferences_, so the store has to be created first in both
            // branches and must live as long as the list uses it.
            levels_ = std::make_shared<LevelsList>(
                std::vector{std::make_shared<const Level>(std::move(level))}, *preferences_);
        } else {
            preferences_ =
                std::make_unique<Engine::SqlitePreferences>(PreferencesFile(options.prefs));
            levels_ = std::make_shared<LevelsList>(LevelsList::Load(assets, *preferences_));
        }
    } catch (const LevelFileError& e) {
        // Rethrown as a start error so that RunProgram reports a bad level with status 2 and not
        // 1.
        throw ProgramStartError(e.what());
    } catch (const LevelCodeError& e) {
        throw ProgramStartError(e.what());
    }
    // This is a static value shared by the whole program, so it is set anew for each session with
    // levels, or a level from an earlier one would carry over.
    LevelsList::CurrentLevelId = 1;
    if (options.level) {
        // The upper limit can be checked only now that the list is loaded: with 20 levels, 20
        // passes and 21 throws.
        if (*options.level > levels_->Count())
            throw ProgramStartError("--level: Invalid levelId, must be >= 1 and <= Levels count (" +
                                    std::to_string(levels_->Count()) + ")");
        LevelsList::CurrentLevelId = *options.level;
    }
    app_ = std::make_unique<Engine::Application>();
    RegisterGameScene(*app_,
                      GameSceneContext{levels_, preferences_.get(), assets, options.SingleLevel()});
    LevelsList& list = *levels_;
    Engine::IPreferences* store = preferences_.get();
    // The builder keeps a reference to the list and a plain pointer to the store. The session owns
    // both, so the map scene must not be built after the session is gone.
    app_->GetSceneManager().RegisterScene(
        MapSceneName, [&list, store](Engine::Scene& scene) { BuildMapScene(scene, list, store); });
    // A named level or a single level goes straight into play; otherwise the map opens first.
    const bool play = options.level || options.SingleLevel();
    app_->GetSceneManager().LoadScene(play ? GameSceneName : MapSceneName);
}

ProgramSession::~ProgramSession() = default;

int RunProgram(const ProgramOptions& options,
               const std::vector<std::filesystem::path>& assetDefaults, std::ostream& err) {
    try {
        const std::filesystem::path assets = FindAssets(options.assets, assetDefaults);
        Engine::InputScript script;
        // Autoplay takes no script, so none is read for it. Loading comes before the session, so
        // an unreadable script ends the run before the store is opened.
        if (options.headless && !options.autoplay) {
            try {
                script = Engine::InputScript::LoadFile(options.script.string());
            } catch (const std::exception& e) {
                throw ProgramStartError(e.what());
            }
        }
        // Shared: in the browser the window's frames outlive this call.
        const auto session = std::make_shared<ProgramSession>(options, assets);
        // A size the renderer cannot draw is a fault of the command line.
        const auto headlessHost = [&] {
            // Only std::invalid_argument is reported as a bad size; other exceptions go on to the
            // handlers at the end.
            try {
                return std::make_unique<Engine::HeadlessHost>(session->App(), options.width,
                                                              options.height, options.frameTime);
            } catch (const std::invalid_argument& e) {
                throw ProgramStartError(std::string("--size: ") + e.what());
            }
        };
        // Tested before headless, so autoplay wins when both are set.
        if (options.autoplay) {
            const auto [from, to] = *options.autoplay;
            // Checks the end of the range against the loaded list before a host is created.
            if (to > session->Levels().Count())
                throw ProgramStartError("--autoplay: Invalid levelId, must be >= 1 and <= Levels "
                                        "count (" +
                                        std::to_string(session->Levels().Count()) + ")");
            const auto host = headlessHost();
            const int status = Autoplay(session->App(), *host, session->Levels(), from, to,
                                        options.screenshots, std::cout, err);
            return StatusAfterRun(status);
        }
        if (options.headless) {
            // The temporary host lives until the end of this statement, so it lasts through Run.
            headlessHost()->Run(script);
            return StatusAfterRun(0);
        }
        Engine::WindowOptions window;
        window.width = options.width;
        window.height = options.height;
        window.recordPath = options.record;
        window.maxFrames = options.frames;
        std::unique_ptr<Engine::WindowHost> host;
        if (NoDisplay())
            throw ProgramStartError("cannot open a window (no display: DISPLAY and WAYLAND_DISPLAY "
                                    "are unset); without a display, run headless: quiltor "
                                    "--headless --script FILE");
        try {
            host = std::make_unique<Engine::WindowHost>(session->App(), window);
        } catch (const std::exception& e) {
            throw ProgramStartError(std::string("cannot open a window (") + e.what() +
                                    "); without a display, run headless: quiltor --headless "
                                    "--script FILE");
        }
        // The loop owns the window and the session; the window goes first.
        struct Running {
            // Members are destroyed in reverse order, so session must stay declared above host:
            // the window was created on the session's application and has to go while that still
            // exists.
            std::shared_ptr<ProgramSession> session;
            std::unique_ptr<Engine::WindowHost> host;
        };
        auto running = std::make_shared<Running>(Running{session, std::move(host)});
        // The callback shares ownership of running, so window and session live as long as the loop
        // keeps it, even after this function returns.
        Engine::RunMainLoop([running] { return running->host->Step(); });
        return StatusAfterRun(0);
    } catch (const ProgramStartError& e) {
        // For example, --level 21 with 20 levels ends here with status 2.
        err << "quiltor: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        err << "quiltor: " << e.what() << "\n";
        return 1;
    }
}

} // namespace Vantor::Quiltor
