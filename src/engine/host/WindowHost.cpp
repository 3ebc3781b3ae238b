#include "engine/host/WindowHost.h"

#include "engine/audio/AudioSystem.h"
#include "engine/host/FrameLoop.h"
#include "engine/host/FrameRenderer.h"
#include "engine/host/InputScript.h"
#include "engine/host/SoftwareRasteriser.h"
#include "engine/host/StopSignals.h"
#include "engine/render/Fonts.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RendererLimits.h"
#include "engine/scene/Application.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {

// Set from SDL's event filter, which may run on another thread on phones.
std::atomic<bool> inBackground{false};
std::atomic<bool> flushRequested{false};

int LifecycleFilter(void*, SDL_Event* event) {
    switch (event->type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_TERMINATING:
        inBackground = true;
        flushRequested = true;
        return 0;
    case SDL_APP_DIDENTERFOREGROUND:
        inBackground = false;
        return 0;
    default:
        return 1;
    }
}

// A key held with Ctrl is named "Ctrl+" and the key ("Ctrl+Z"): a shortcut,
// not the key alone.
std::string KeyName(const SDL_Keysym& key) {
    std::string name = SDL_GetKeyName(key.sym);
    const bool isCtrl = key.sym == SDLK_LCTRL || key.sym == SDLK_RCTRL;
    if ((key.mod & KMOD_CTRL) != 0 && !isCtrl)
        name = "Ctrl+" + name;
    return name;
}

#ifndef __EMSCRIPTEN__
// A frame that draws nothing is still stepped this often, for the game's clocks.
constexpr double IdleFrameSeconds = 1.0 / 60.0;
#endif

} // namespace

WindowSize FitWindow(int width, int height, int maxWidth, int maxHeight) {
    if (maxWidth <= 0 || maxHeight <= 0 || (width <= maxWidth && height <= maxHeight))
        return {width, height};
    const double scale =
        std::min(static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height);
    return {std::max(1, static_cast<int>(width * scale)),
            std::max(1, static_cast<int>(height * scale))};
}

Vector2 WindowToPixels(int x, int y, int windowWidth, int windowHeight, int pixelWidth,
                       int pixelHeight) {
    const float sx = windowWidth > 0 ? static_cast<float>(pixelWidth) / windowWidth : 1.0f;
    const float sy = windowHeight > 0 ? static_cast<float>(pixelHeight) / windowHeight : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(windowHeight - 1 - y) * sy};
}

struct WindowHost::State {
    Application& application;
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<GraphicsDevice> device;
    FrameLoop loop;
    InputScriptRecorder recorder;
    bool quit = false;
    bool textInput = false;
    bool started = false;
    bool finished = false;
    // The last frame changed the screen and wants presenting.
    bool drawn = false;
    // Drawn frames are held to the idle pace, for renderers that do not wait for
    // the display.
    bool paceDrawnFrames = false;
    int frames = 0;
    Uint64 last = 0;
    bool wasInBackground = false;

    State(Application& app, WindowOptions opts)
        : application(app), options(std::move(opts)), loop(app) {}

    void WriteRecording() {
        if (options.recordPath.empty())
            return;
        std::ofstream out(options.recordPath, std::ios::trunc);
        out << recorder.Text();
        if (!out)
            std::cerr << "Recording " << options.recordPath.string() << ": cannot write\n";
    }

    Vector2 ToPixels(int x, int y) const {
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, &pw, &ph);
        return WindowToPixels(x, y, ww, wh, pw, ph);
    }

    // Polls the events; false when there is nothing to draw into (minimised).
    bool PollEvents() {
        Input& input = application.GetInput();
        SDL_Event e;
        bool closeAsked = false;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT:
                // The close button's own quit is left to the game; a signal's is not.
                if (!closeAsked)
                    quit = true;
                break;
            case SDL_WINDOWEVENT:
                // Uncovered, resized, shown again: what the window shows is not known.
                if (device)
                    device->ForgetShownScreen();
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    input.RequestClose();
                    closeAsked = true;
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                           e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    application.SetFocused(false);
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                           e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    application.SetFocused(true);
                }
                break;
            case SDL_TEXTINPUT:
                if (textInput)
                    input.EnterText(e.text.text);
                break;
            case SDL_MOUSEMOTION:
                input.SetMousePosition(ToPixels(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                input.SetMousePosition(ToPixels(e.button.x, e.button.y));
                const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                                   : e.button.button == SDL_BUTTON_RIGHT  ? 1
                                   : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                          : -1;
                if (button < 0)
                    break;
                if (e.type == SDL_MOUSEBUTTONDOWN)
                    input.PressMouseButton(button);
                else
                    input.ReleaseMouseButton(button);
                break;
            }
            case SDL_KEYDOWN:
                if (e.key.repeat != 0)
                    break;
                if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                    e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                    input.PressBack();
                else
                    input.PressKey(KeyName(e.key.keysym));
                break;
            default:
                break;
            }
        }
        int pw = 0, ph = 0;
        SDL_GetRendererOutputSize(renderer, &pw, &ph);
        // A minimised window has no pixels; conversions through a screen of size
        // zero would put infinities into the scene.
        if (pw <= 0 || ph <= 0 || (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0)
            return false;
        input.SetScreenSize(pw, ph);
        return true;
    }

    // A phone shows its keyboard only while a text field wants it.
    void FollowTextInput() {
        const bool wanted = application.GetInput().TextInputActive();
        if (wanted == textInput)
            return;
        textInput = wanted;
        if (wanted)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
};

WindowHost::WindowHost(Application& application, WindowOptions options)
    : state_(new State(application, std::move(options))) {
    // Found while the display and its renderer start, for the first frame's text.
    StartFindingSansFont();
    // One finger is one pointer: touches arrive as SDL's mouse events only.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // SDL would turn SIGINT and SIGTERM into a quit event and a status of 0.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    InstallStopSignals();
#ifdef SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE
    // The close button asks the game, which may want to ask the player first.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        const std::string error = SDL_GetError();
        delete state_;
        throw std::runtime_error("Window: cannot start SDL video: " + error);
    }
    // With no display SDL settles for a driver that shows nothing, and the game
    // would run unseen for ever; only a driver asked for by name is taken.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") &&
        (requested == nullptr || *requested == '\0')) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        delete state_;
        throw std::runtime_error("no display (SDL found only its " + driver + " video driver)");
    }
    State& s = *state_;
    // A window taller than the screen would open partly above it. In a browser
    // the page lays the canvas out.
    SDL_Rect usable{};
#ifndef __EMSCRIPTEN__
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        usable = {};
#endif
    const WindowSize size = FitWindow(s.options.width, s.options.height, usable.w, usable.h);
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    if (size.width != s.options.width || size.height != s.options.height) {
        std::cerr << "Window " << s.options.width << " x " << s.options.height
                  << " is larger than the screen's usable " << usable.w << " x " << usable.h
                  << ": opened at " << size.width << " x " << size.height << ", the same shape\n";
        // Centred in the usable area, clear of the desktop's panels.
        x = usable.x + (usable.w - size.width) / 2;
        y = usable.y + (usable.h - size.height) / 2;
    }
    s.window = SDL_CreateWindow(s.options.title.c_str(), x, y, size.width, size.height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (s.window == nullptr) {
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        delete state_;
        throw std::runtime_error("Window: " + error);
    }
    const Uint32 vsync = s.options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    s.renderer = SDL_CreateRenderer(s.window, -1,
                                    SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
#ifndef __EMSCRIPTEN__
    // GL on a CPU rasteriser (no GPU) compiles shaders with LLVM and redraws the
    // whole screen every frame; SDL's software renderer blits, keeps its pixels
    // and so draws only what changed. A driver the user named is kept.
    const char* namedRenderer = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (s.renderer != nullptr && (namedRenderer == nullptr || *namedRenderer == '\0') &&
        DrawsThroughSoftwareGl(s.renderer)) {
        SDL_DestroyRenderer(s.renderer);
        // Else SDL shows the software renderer's surface through a GL texture.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        s.renderer = nullptr;
        // Its present does not wait for the display.
        s.paceDrawnFrames = true;
    }
#endif
    if (s.renderer == nullptr)
        s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    // SDL's software renderer never waits for the display, whatever it reports
    // (GL failed, or the user named it): unpaced, a drag would take a whole core.
    SDL_RendererInfo info;
    if (s.renderer != nullptr && s.options.vsync && SDL_GetRendererInfo(s.renderer, &info) == 0 &&
        (info.flags & SDL_RENDERER_SOFTWARE) != 0)
        s.paceDrawnFrames = true;
    if (s.renderer == nullptr) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(s.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        delete state_;
        throw std::runtime_error("Window renderer: " + error);
    }
    try {
        CheckTargetSize(s.renderer, s.options.width, s.options.height);
    } catch (...) {
        SDL_DestroyRenderer(s.renderer);
        SDL_DestroyWindow(s.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        delete state_;
        throw;
    }
    s.device = std::make_unique<GraphicsDevice>(s.renderer);
    // A player sees the frame, not its exact pixels: the faster way to draw it.
    s.device->SetRectangleBlits(true);
    s.loop.SetDrawer([&s](Scene* scene) { s.drawn = DrawFrameIfChanged(scene, *s.device); });
    SDL_SetEventFilter(LifecycleFilter, nullptr);
    // Desktops start with text input on; it waits for a text field here.
    SDL_StopTextInput();
    // Its last step: nothing of SDL's starts or stops while the device opens.
    AudioSystem::OpenInBackground();
}

WindowHost::~WindowHost() {
    State& s = *state_;
    SDL_SetEventFilter(nullptr, nullptr);
    s.application.GetSceneManager().UnloadActiveScene();
    AudioSystem::Close();
    s.device.reset();
    SDL_DestroyRenderer(s.renderer);
    SDL_DestroyWindow(s.window);
    if (TTF_WasInit())
        TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    delete state_;
}

bool WindowHost::Step() {
    State& s = *state_;
    if (s.finished)
        return false;
    if (s.quit || s.loop.QuitRequested() ||
        (s.options.maxFrames != 0 && s.frames >= s.options.maxFrames)) {
        s.finished = true;
        s.WriteRecording();
        return false;
    }
    if (!s.started) {
        s.started = true;
        s.last = SDL_GetPerformanceCounter();
    }
    const bool drawable = s.PollEvents();
    if (flushRequested.exchange(false))
        s.WriteRecording();
    // On the main thread, before the frames stop: the game saves what it must.
    if (inBackground)
        s.application.SetFocused(false);
    else if (s.wasInBackground)
        s.application.SetFocused(true);
    s.wasInBackground = inBackground;
    if (inBackground || !drawable) {
        // Nothing is drawn or advanced while the app is away, and what was
        // pressed meanwhile is not replayed on return; a close request waits
        // for a frame that can answer it.
        Input& input = s.application.GetInput();
        const bool close = input.GetCloseRequested();
        input.EndFrame();
        if (close)
            input.RequestClose();
#ifndef __EMSCRIPTEN__
        // The browser calls back on its own schedule; here the loop would spin.
        SDL_Delay(50);
#endif
        s.last = SDL_GetPerformanceCounter();
        return true;
    }
    if (!s.options.recordPath.empty())
        s.recorder.RecordFrame(s.application.GetInput());
    const Uint64 now = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // A long stall (a dragged window, a debugger) counts as one slow frame.
    const float dt = static_cast<float>(std::min((now - s.last) / frequency, 0.1));
    s.last = now;
    s.drawn = false;
    s.loop.Step(dt);
    s.FollowTextInput();
    if (s.drawn)
        SDL_RenderPresent(s.renderer);
    if (!s.drawn || s.paceDrawnFrames) {
#ifndef __EMSCRIPTEN__
        // Nothing changed on screen, or the present does not wait for the display:
        // keep to about 60 frames a second instead of spinning.
        const double spent = (SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < IdleFrameSeconds)
            SDL_Delay(static_cast<Uint32>((IdleFrameSeconds - spent) * 1000.0));
#endif
    }
    ++s.frames;
    return true;
}

int WindowHost::Run() {
    while (Step()) {
    }
    return state_->frames;
}

} // namespace Engine
