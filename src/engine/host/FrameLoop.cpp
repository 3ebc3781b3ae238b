/*
 * Moves the application forward one frame per Step and tells the host when to stop. The scene's
 * phases run inside a block whose guard tidies up on leaving it, normally or by exception. A
 * pending load comes after that block, so the outgoing scene is tidied before it is replaced.
 * Quitting is only a request: a host asks QuitRequested between steps, and a step in progress
 * finishes first.
 */
#include "engine/host/FrameLoop.h"

#include "engine/host/StopSignals.h"

#include "engine/scene/Application.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

FrameLoop::FrameLoop(Application& application, FrameDrawer drawer)
    : application_(application), drawer_(std::move(drawer)) {}

bool FrameLoop::QuitRequested() const {
    return application_.GetSceneManager().QuitRequested() || StopSignal() != 0;
}

void FrameLoop::Step(float deltaTime) {
    // Checked before anything changes, so a refused step leaves the time, frame count and input as
    // they were.
    if (!std::isfinite(deltaTime) || deltaTime < 0.0f)
        throw std::invalid_argument("FrameLoop: the frame step must be a finite number >= 0");
    SceneManager& scenes = application_.GetSceneManager();
    if (!scenes.ActiveScene())
        scenes.ApplyPendingLoad();
    application_.GetTime().BeginFrame(deltaTime);
    ++frames_;

    // Runs however the frame ends, so that an abandoned frame leaves no stale edges.
    struct FrameEnd {
        Application& app;
        ~FrameEnd() {
            app.GetInput().EndFrame();
            if (Scene* scene = app.GetSceneManager().ActiveScene())
                scene->ReleaseDestroyed();
        }
    };
    {
        FrameEnd end{application_};
        if (Scene* scene = scenes.ActiveScene()) {
            scene->RunStarts();
            scene->RunUpdates();
            scene->Routines().RunTimed();
        }
        if (drawer_)
            drawer_(scenes.ActiveScene());
        if (Scene* scene = scenes.ActiveScene())
            scene->Routines().RunEndOfFrame();
        // The window's close button quits unless the scene answered it.
        const bool keepOpen = scenes.TakeKeepOpen();
        if (application_.GetInput().GetCloseRequested() && !keepOpen)
            scenes.Quit();
    }
    scenes.ApplyPendingLoad();
}

} // namespace Engine
