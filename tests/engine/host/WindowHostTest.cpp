#include "engine/host/WindowHost.h"
#include "engine/host/InputScript.h"
#include "engine/host/PreferencesPath.h"
#include "engine/render/Camera.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

using namespace Engine;

namespace {

bool HaveXvfbRun() {
    return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}

std::filesystem::path Output(const char* name) {
    return std::filesystem::path(QUILTOR_BINARY_DIR) / "test-output" / name;
}

} // namespace

// The window itself needs a display: the test runs again under Xvfb in a child
// process, which opens the window for a few frames and quits.
TEST(WindowHost, OpensUnderXvfbForAFewFramesAndQuitsCleanly) {
    if (std::getenv("QUILTOR_WINDOW_CHILD") != nullptr) {
        Application app;
        app.GetSceneManager().RegisterScene("Smoke", [](Scene& scene) {
            scene.CreateRoot("Main Camera").AddComponent<Camera>();
            Node& canvas = scene.CreateRoot("Canvas");
            canvas.AddComponent<Canvas>();
            canvas.AddComponent<CanvasScaler>();
            canvas.AddComponent<RectTransform>();
            auto& label = canvas.CreateChild("Label");
            label.AddComponent<RectTransform>().SetSizeDelta({800, 200});
            label.AddComponent<Text>("Quiltor", 96.0f);
        });
        app.GetSceneManager().LoadScene("Smoke");
        WindowOptions options;
        options.maxFrames = 5;
        options.recordPath = Output("window-record.txt");
        std::filesystem::create_directories(options.recordPath.parent_path());
        {
            WindowHost host(app, options);
            EXPECT_EQ(host.Run(), 5);
            EXPECT_EQ(app.GetInput().ScreenWidth(), 540);
            EXPECT_EQ(app.GetInput().ScreenHeight(), 960);
        }
        std::ifstream recorded(options.recordPath);
        std::stringstream text;
        text << recorded.rdbuf();
        EXPECT_NO_THROW(InputScript::Parse(text.str())) << text.str();
        return;
    }
    if (!HaveXvfbRun())
        GTEST_SKIP() << "xvfb-run is not installed";
    const auto record = Output("window-record.txt");
    std::filesystem::remove(record);
    const std::string command =
        // X and D-Bus keep a few allocations for the process's life; a sanitizer
        // build must not count them against the host.
        "QUILTOR_WINDOW_CHILD=1 SDL_VIDEODRIVER=x11 ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" "
        "xvfb-run -a " +
        std::filesystem::read_symlink("/proc/self/exe").string() +
        " --gtest_filter=WindowHost.OpensUnderXvfbForAFewFramesAndQuitsCleanly > " +
        Output("window-smoke.log").string() + " 2>&1";
    std::filesystem::create_directories(record.parent_path());
    EXPECT_EQ(std::system(command.c_str()), 0) << "see " << Output("window-smoke.log");
    EXPECT_TRUE(std::filesystem::exists(record));
}

TEST(WindowHost, PreferencesLiveInTheUsersDataFolder) {
    const auto home = Output("xdg-data");
    std::filesystem::remove_all(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    const auto path = DefaultPreferencesPath();
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(path.filename(), "preferences.sqlite");
    EXPECT_EQ(path.parent_path().parent_path().parent_path(), home);
    EXPECT_TRUE(std::filesystem::is_directory(path.parent_path()));
}
