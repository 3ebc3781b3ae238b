#include "engine/host/WindowHost.h"
#include "engine/host/InputScript.h"
#include "engine/host/PreferencesPath.h"
#include "engine/host/StopSignals.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

std::filesystem::path Output(const char* name) {
    return std::filesystem::path(QUILTOR_BINARY_DIR) / "test-output" / name;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A window needs a display: each window test runs again under Xvfb in a child
// process, which does the real work.
bool InXvfbChild() {
    return std::getenv("QUILTOR_WINDOW_CHILD") != nullptr;
}

// False when it cannot run (the test is then skipped).
bool RunUnderXvfb(const std::string& test) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
        [] { GTEST_SKIP() << "xvfb-run is not installed"; }();
        return false;
    }
    const auto log = Output(("window-" + test + ".log").c_str());
    std::filesystem::create_directories(log.parent_path());
    const std::string command =
        // X and D-Bus keep a few allocations for the process's life; a sanitizer
        // build must not count them against the host.
        "QUILTOR_WINDOW_CHILD=1 SDL_VIDEODRIVER=x11 ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" "
        // The search for a free display starts at a random number, so that
        // window tests started at the same moment do not race for one.
        "xvfb-run -a -n " +
        std::to_string(100 + std::random_device{}() % 400) + " " +
        std::filesystem::read_symlink("/proc/self/exe").string() + " --gtest_filter=WindowHost." +
        test + " > " + log.string() + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "see " << log << ":\n" << ReadText(log);
    return true;
}

} // namespace

TEST(WindowHost, OpensUnderXvfbForAFewFramesAndQuitsCleanly) {
    if (InXvfbChild()) {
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
        EXPECT_NO_THROW(InputScript::Parse(ReadText(options.recordPath)));
        return;
    }
    const auto record = Output("window-record.txt");
    std::filesystem::remove(record);
    if (RunUnderXvfb("OpensUnderXvfbForAFewFramesAndQuitsCleanly")) {
        EXPECT_TRUE(std::filesystem::exists(record));
    }
}

namespace {

// What the game saw in each frame of the events test.
struct Seen {
    bool down = false;
    bool up = false;
    bool back = false;
    bool keyR = false;
    bool ctrlZ = false;
    bool focused = true;
    Vector2 position;
    float deltaTime = 0.0f;
    Uint32 ticks = 0;
};
std::vector<Seen> seen;
std::vector<bool> focusChanges;
std::string recordedWhenLeaving;

void Push(SDL_Event e) {
    ASSERT_GE(SDL_PushEvent(&e), 0) << SDL_GetError();
}

void PushFinger(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 1;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    Push(e);
}

// A mouse event as SDL makes it from a finger.
void PushTouchMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    Push(e);
}

void PushKey(SDL_Scancode scancode, SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = key;
    e.key.keysym.mod = modifiers;
    Push(e);
}

// The phone comes back a moment later; meanwhile the recording must be on disk.
Uint32 ComeBack(Uint32, void*) {
    recordedWhenLeaving = ReadText(Output("window-events.txt"));
    SDL_Event e{};
    e.type = SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&e);
    return 0;
}

// Logs each frame's input and plays the operating system for the next one. The
// first frames are left alone: X may still report where its pointer rests.
class OperatingSystem : public CloneableComponent<OperatingSystem> {
protected:
    void Update() override {
        const Input& in = GetInput();
        seen.push_back({in.GetMouseButtonDown(0), in.GetMouseButtonUp(0), in.GetBackKeyDown(),
                        in.GetKeyDown("R"), in.GetKeyDown("Ctrl+Z"), GetApplication().Focused(),
                        in.MousePosition().XY(), GetTime().DeltaTime(), SDL_GetTicks()});
        switch (seen.size()) {
        case 3:
            PushFinger(SDL_FINGERDOWN); // a finger alone is not a second pointer
            break;
        case 4:
            PushFinger(SDL_FINGERDOWN);
            PushTouchMouse(SDL_MOUSEBUTTONDOWN, 100, 200);
            break;
        case 5:
            PushFinger(SDL_FINGERUP);
            PushTouchMouse(SDL_MOUSEBUTTONUP, 100, 200);
            break;
        case 6:
            PushKey(SDL_SCANCODE_AC_BACK, SDLK_AC_BACK);
            break;
        case 7:
            PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
            break;
        case 8:
            PushKey(SDL_SCANCODE_R, SDLK_r);
            PushKey(SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL);
            break;
        case 9: {
            SDL_Event e{};
            e.type = SDL_APP_WILLENTERBACKGROUND;
            SDL_PushEvent(&e);
            SDL_AddTimer(300, ComeBack, nullptr);
            break;
        }
        default:
            break;
        }
    }
};

// The lines of `script` in order, others in between allowed.
bool HasInOrder(const std::string& script, const std::vector<std::string>& lines) {
    std::istringstream in(script);
    std::string line;
    std::size_t next = 0;
    while (next < lines.size() && std::getline(in, line))
        if (line == lines[next])
            ++next;
    return next == lines.size();
}

} // namespace

// Touch, the back keys, a key and the trip to the background, as SDL delivers
// them, reach the game once each and are recorded as a script.
// A driver that shows nothing is only taken when asked for by name; picked on
// its own, it would leave the game running where nobody sees it.
TEST(WindowHost, AnInvisibleDriverSDLPicksByItselfIsRefused) {
    const char* named = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = named != nullptr ? named : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    unsetenv("SDL_VIDEODRIVER");
    Application app;
    try {
        WindowHost host(app, WindowOptions{});
        ADD_FAILURE() << "the dummy driver was taken without being named";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no display"), std::string::npos) << e.what();
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!saved.empty())
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
}

TEST(WindowHost, TranslatesTheOperatingSystemsEventsAndRecordsThem) {
    if (!InXvfbChild()) {
        RunUnderXvfb("TranslatesTheOperatingSystemsEventsAndRecordsThem");
        return;
    }
    Application app;
    app.GetSceneManager().RegisterScene("Events", [](Scene& scene) {
        scene.CreateRoot("Main Camera").AddComponent<Camera>();
        scene.CreateRoot("OS").AddComponent<OperatingSystem>();
    });
    app.GetSceneManager().LoadScene("Events");
    app.FocusLost().Subscribe(&focusChanges, [](const void*) { focusChanges.push_back(false); });
    app.FocusGained().Subscribe(&focusChanges, [](const void*) { focusChanges.push_back(true); });
    WindowOptions options;
    options.maxFrames = 10;
    options.recordPath = Output("window-events.txt");
    std::filesystem::remove(options.recordPath);
    {
        WindowHost host(app, options);
        EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "1");
        EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
        EXPECT_STREQ(SDL_GetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON), "1");
        EXPECT_EQ(host.Run(), 10);
    }
    ASSERT_EQ(seen.size(), 10u);
    // Each event in the frame after it was sent, and in no other.
    const auto framesWith = [](bool Seen::*what) {
        std::vector<int> frames;
        for (std::size_t i = 0; i < seen.size(); ++i)
            if (seen[i].*what)
                frames.push_back(static_cast<int>(i) + 1);
        return frames;
    };
    EXPECT_EQ(framesWith(&Seen::down), std::vector<int>{5});
    EXPECT_EQ(framesWith(&Seen::up), std::vector<int>{6});
    EXPECT_EQ(framesWith(&Seen::back), (std::vector<int>{7, 8})); // the phone's, then Escape
    EXPECT_EQ(framesWith(&Seen::keyR), std::vector<int>{9});
    EXPECT_EQ(framesWith(&Seen::ctrlZ), std::vector<int>{9});
    // The game was told it went out of sight and came back, once each.
    EXPECT_EQ(focusChanges, (std::vector<bool>{false, true}));
    // Window (100, 200) is pixel (100, 759) with y up on this 540 x 960 screen.
    EXPECT_EQ(seen[4].position, Vector2(100, 759));

    // Away: no frame ran, the recording was written on leaving, and the time
    // away is not one long frame.
    EXPECT_GE(seen[9].ticks - seen[8].ticks, 290u);
    EXPECT_LT(seen[9].deltaTime, 0.09f);
    const std::vector<std::string> played = {"down 100 759", "up", "back", "back", "key R"};
    EXPECT_TRUE(HasInOrder(recordedWhenLeaving, played)) << recordedWhenLeaving;
    const std::string recorded = ReadText(options.recordPath);
    EXPECT_TRUE(HasInOrder(recorded, played)) << recorded;
    EXPECT_NO_THROW(InputScript::Parse(recorded));
}

namespace {

// A quick click (both of its edges in one poll), typed text with and without
// text input on, and the close button twice: the game answers the first.
struct QuickFrame {
    bool down = false, up = false, held = false, close = false;
    std::string text;
};
std::vector<QuickFrame> quick;

void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    Push(e);
}

void PushText(const char* text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, text, sizeof e.text.text);
    Push(e);
}

void PushClose() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(e);
}

class QuickUser : public CloneableComponent<QuickUser> {
protected:
    void Update() override {
        Input& in = GetApplication().GetInput();
        quick.push_back({in.GetMouseButtonDown(0), in.GetMouseButtonUp(0), in.GetMouseButton(0),
                         in.GetCloseRequested(), in.TextEntered()});
        if (in.GetCloseRequested() && quick.size() < 8)
            GetSceneManager().KeepOpen();
        switch (quick.size()) {
        case 3:
            PushMouse(SDL_MOUSEBUTTONDOWN, 100, 200);
            PushMouse(SDL_MOUSEBUTTONUP, 100, 200);
            PushText("ignored");
            break;
        case 4:
            in.SetTextInputActive(true);
            break;
        case 5:
            PushText("Ux \xC3\xA9!");
            break;
        case 6:
            in.SetTextInputActive(false);
            PushClose();
            break;
        case 7:
            PushClose();
            break;
        default:
            break;
        }
    }
};

} // namespace

TEST(WindowHost, AQuickClickTextAndTheCloseButtonReachTheGame) {
    if (!InXvfbChild()) {
        RunUnderXvfb("AQuickClickTextAndTheCloseButtonReachTheGame");
        return;
    }
    Application app;
    app.GetSceneManager().RegisterScene("Quick", [](Scene& scene) {
        scene.CreateRoot("Main Camera").AddComponent<Camera>();
        scene.CreateRoot("User").AddComponent<QuickUser>();
    });
    app.GetSceneManager().LoadScene("Quick");
    WindowOptions options;
    options.maxFrames = 20;
    options.recordPath = Output("window-quick.txt");
    {
        WindowHost host(app, options);
        EXPECT_FALSE(SDL_IsTextInputActive()) << "text input waits for a text field";
        EXPECT_EQ(host.Run(), 8) << "the second close quits";
    }
    ASSERT_EQ(quick.size(), 8u);
    // Both edges in the frame after the click, the button up again.
    EXPECT_TRUE(quick[3].down && quick[3].up && !quick[3].held);
    EXPECT_EQ(quick[4].text, "") << "text while no field wants it";
    EXPECT_EQ(quick[5].text, "Ux \xC3\xA9!");
    EXPECT_TRUE(quick[6].close);
    EXPECT_TRUE(quick[7].close);
    const std::string recorded = ReadText(options.recordPath);
    EXPECT_TRUE(HasInOrder(recorded, {"tap 100 759", "text Ux \xC3\xA9!", "close", "close"}))
        << recorded;
}

namespace {

// Where the window of this process lies on the screen (its only window), and
// the part of the screen a window may take.
SDL_Rect placed{};
SDL_Rect usable{};

class WindowPlace : public CloneableComponent<WindowPlace> {
protected:
    void Update() override {
        if (SDL_Window* window = SDL_GetWindowFromID(1)) {
            SDL_GetWindowPosition(window, &placed.x, &placed.y);
            SDL_GetWindowSize(window, &placed.w, &placed.h);
        }
        SDL_GetDisplayUsableBounds(0, &usable);
    }
};

// Sends its own process SIGTERM in the third frame, as `kill` would.
class Terminator : public CloneableComponent<Terminator> {
public:
    static inline int frames = 0;

protected:
    void Update() override {
        if (++frames == 3)
            std::raise(SIGTERM);
    }
};

} // namespace

TEST(WindowHost, SigtermEndsTheLoopAtTheNextFrame) {
    if (!InXvfbChild()) {
        RunUnderXvfb("SigtermEndsTheLoopAtTheNextFrame");
        return;
    }
    Application app;
    app.GetSceneManager().RegisterScene("Term", [](Scene& scene) {
        scene.CreateRoot("Main Camera").AddComponent<Camera>();
        scene.CreateRoot("Terminator").AddComponent<Terminator>();
    });
    app.GetSceneManager().LoadScene("Term");
    WindowOptions options;
    options.maxFrames = 600;
    {
        WindowHost host(app, options);
        EXPECT_EQ(host.Run(), 3);
    }
    EXPECT_EQ(StopSignal(), SIGTERM);
    ClearStopSignal();
}

// 1080 x 2400 on Xvfb's 1280 x 1024 screen opens as tall as the screen allows,
// the same shape; a window that fits keeps its size.
TEST(WindowHost, AWindowLargerThanTheScreenIsFittedKeepingItsShape) {
    const struct {
        int width, height, maxWidth, maxHeight;
        WindowSize fitted;
    } cases[] = {
        {1080, 2400, 1920, 1200, {540, 1200}}, {540, 960, 1920, 1200, {540, 960}},
        {2000, 500, 1000, 1000, {1000, 250}},  {540, 960, 0, 0, {540, 960}},
        {1080, 2400, 1280, 1024, {460, 1024}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitWindow(c.width, c.height, c.maxWidth, c.maxHeight), c.fitted)
            << c.width << " x " << c.height << " in " << c.maxWidth << " x " << c.maxHeight;

    if (!InXvfbChild()) {
        RunUnderXvfb("AWindowLargerThanTheScreenIsFittedKeepingItsShape");
        return;
    }
    Application app;
    app.GetSceneManager().RegisterScene("Tall", [](Scene& scene) {
        scene.CreateRoot("Main Camera").AddComponent<Camera>();
        scene.CreateRoot("Where").AddComponent<WindowPlace>();
    });
    app.GetSceneManager().LoadScene("Tall");
    WindowOptions options;
    options.width = 1080;
    options.height = 2400;
    options.maxFrames = 3;
    testing::internal::CaptureStderr();
    {
        WindowHost host(app, options);
        host.Run();
    }
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_GT(usable.h, 0) << "no usable bounds";
    const int w = app.GetInput().ScreenWidth();
    const int h = app.GetInput().ScreenHeight();
    EXPECT_LE(h, usable.h);
    EXPECT_LE(w, usable.w);
    // Wholly on the screen.
    ASSERT_GT(placed.h, 0) << "the window was not found";
    EXPECT_GE(placed.y, usable.y);
    EXPECT_LE(placed.y + placed.h, usable.y + usable.h);
    EXPECT_GE(placed.x, usable.x);
    EXPECT_LE(placed.x + placed.w, usable.x + usable.w);
    EXPECT_NEAR(static_cast<double>(w) / h, 1080.0 / 2400.0, 0.005);
    const std::string line = "Window 1080 x 2400 is larger than the screen's usable " +
                             std::to_string(usable.w) + " x " + std::to_string(usable.h) +
                             ": opened at " + std::to_string(w) + " x " + std::to_string(h) +
                             ", the same shape\n";
    EXPECT_NE(said.find(line), std::string::npos) << said;
}

TEST(WindowHost, HighDpiPointerCoordinatesBecomeDrawablePixels) {
    struct Case {
        int x, y, windowWidth, windowHeight, pixelWidth, pixelHeight;
        Vector2 expected;
    };
    const Case cases[] = {
        {0, 959, 540, 960, 540, 960, {0, 0}},         // bottom-left, one pixel per point
        {539, 0, 540, 960, 540, 960, {539, 959}},     // top-right
        {0, 959, 540, 960, 1080, 1920, {0, 0}},       // twice as many pixels
        {270, 480, 540, 960, 1080, 1920, {540, 958}}, // the lower-left pixel of its block
        {539, 0, 540, 960, 1080, 1920, {1078, 1918}},
        {100, 100, 400, 300, 600, 450, {150, 298.5f}}, // one and a half
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            WindowToPixels(c.x, c.y, c.windowWidth, c.windowHeight, c.pixelWidth, c.pixelHeight),
            c.expected)
            << c.x << ", " << c.y << " in " << c.windowWidth << " x " << c.windowHeight;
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

TEST(WindowHost, AnEmptyDataHomeFallsBackToTheHomeFolder) {
    const auto home = Output("home");
    std::filesystem::remove_all(home);
    const char* realHome = std::getenv("HOME");
    const std::string savedHome = realHome != nullptr ? realHome : "";
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", "", 1);
    const auto path = DefaultPreferencesPath();
    setenv("HOME", savedHome.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(path.parent_path().parent_path().parent_path(), home / ".local" / "share");
}
