#pragma once

#include "engine/routine/Routine.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

class Component;
class Time;

// Runs the routines of one scene. Stopping is safe at any moment, also from inside the
// routine being stopped or while the scheduler walks its routines: a running coroutine is
// destroyed only after its step returns.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time* time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes the routine over and runs its first step now. An invalid (moved-from) routine
    // is an argument error; without a clock (a scene outside an application) routines
    // cannot wait, which is a general error.
    RoutineId Start(const Component* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    void StopEverything();
    bool IsRunning(RoutineId id) const;
    std::size_t Count() const;

    // Frame loop steps: resumes the routines whose next-frame or seconds waits are over.
    void RunTimed();
    // Frame loop steps: resumes the routines waiting for the end of this frame.
    void RunEndOfFrame();

private:
    struct Entry;
    void Resume(Entry& entry);
    void Park(Entry& entry);
    void Sweep();

    const Time* time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineId nextId_ = 1;
    std::uint64_t endOfFramePass_ = 0;
    int running_ = 0;
};

} // namespace Engine
