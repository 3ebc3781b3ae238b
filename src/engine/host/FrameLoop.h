#pragma once

#include <functional>

namespace Engine {

class Application;
class Scene;

// Draws the loaded scene (nullptr before the first load) into the host's target.
using FrameDrawer = std::function<void(Scene* scene)>;

// Runs frames of an Application. The host fills Input before each Step. One Step:
//   1. time advances by deltaTime (before the very first scene exists, a pending load is
//      applied first, so a host can ask for its first scene and step);
//   2. update: Start for components not yet started, then Update for the others, in
//      hierarchy order (a component added during the step waits for the next frame);
//   3. timed routines (next-frame and seconds waits that are over);
//   4. draw (the drawer, when one is set);
//   5. end-of-frame routines; a close request of the window quits now, unless a
//      component answered it (SceneManager::KeepOpen);
//   6. input edges are cleared and nodes destroyed during the frame are released;
//   7. a pending scene load is carried out.
// An exception from a component or routine propagates out of Step; the frame is
// abandoned but step 6 still happens, so the next Step starts clean.
class FrameLoop {
public:
    explicit FrameLoop(Application& application, FrameDrawer drawer = {});

    void SetDrawer(FrameDrawer drawer) { drawer_ = std::move(drawer); }
    // A negative or non-finite step is an argument error.
    void Step(float deltaTime);
    // Frames stepped by this loop.
    int FrameCount() const { return frames_; }
    // The scene manager's quit request.
    // The scene asked to quit, or SIGINT or SIGTERM came (StopSignals.h).
    bool QuitRequested() const;

private:
    Application& application_;
    FrameDrawer drawer_;
    int frames_ = 0;
};

} // namespace Engine
