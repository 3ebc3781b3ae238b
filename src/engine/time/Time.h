#pragma once

namespace Engine {

// Game time as the frame loop advances it. One instance per Application; components reach
// it through Component::GetTime().
class Time {
public:
    // This frame's game-time step in seconds.
    float DeltaTime() const { return deltaTime_; }
    // Seconds since the loaded scene was loaded: the sum of the steps of every frame
    // since then, this one included (so it equals DeltaTime() in the scene's first frame).
    float TimeSinceLevelLoad() const { return static_cast<float>(sinceLevelLoad_); }
    // Seconds since the first frame, the sum of all steps.
    float TotalTime() const { return static_cast<float>(total_); }
    double TotalTimeAsDouble() const { return total_; }
    // Frames begun so far; the first frame is frame 1.
    int FrameCount() const { return frameCount_; }

    // Called by the frame loop at the start of a frame. A negative or non-finite step
    // is an argument error.
    void BeginFrame(float deltaTime);
    // Called by the scene manager when a scene is loaded.
    void ResetLevelTime() { sinceLevelLoad_ = 0.0; }

private:
    float deltaTime_ = 0.0f;
    double total_ = 0.0;
    double sinceLevelLoad_ = 0.0;
    int frameCount_ = 0;
};

} // namespace Engine
