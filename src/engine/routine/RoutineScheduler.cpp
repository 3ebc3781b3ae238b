/*
 * Keeps one entry per started coroutine and resumes it when its wait is over. Start, RunTimed and
 * RunEndOfFrame step routines through Resume, which then parks the entry with its new wait and a
 * stamp of time, frame and end-of-frame pass, or flags it stopped when the coroutine is done.
 * Stopping sets the same flag; Sweep removes and destroys flagged entries only while running_ is
 * zero, so neither a walk nor a running coroutine loses its entry midway.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/time/Time.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {
// Summed float frame steps drift by a few ulps; without slack a wait of 0.1 s at 60 fps
// could slip by a whole frame.
constexpr double kTimeSlack = 1e-6;
} // namespace

struct RoutineScheduler::Entry {
    RoutineId id = 0;
    const Component* owner = nullptr;
    Routine::Handle handle;
    Routine::Wait wait = Routine::Wait::NextFrame;
    float seconds = 0.0f;
    double since = 0.0;
    int frame = 0;
    std::uint64_t pass = 0;
    bool stopped = false;
};

namespace {
// Counts a walk or a step in progress; the entry list is only pruned when none is.
struct Depth {
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
    int& depth;
};
} // namespace

RoutineScheduler::RoutineScheduler(const Time* time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->handle)
            e->handle.destroy();
}

RoutineId RoutineScheduler::Start(const Component* owner, Routine routine) {
    if (!routine.Valid())
        throw std::invalid_argument("StartRoutine: the routine is empty");
    if (!time_)
        throw std::runtime_error("StartRoutine: routines need a scene inside an application");
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->handle = routine.Release();
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    // Copied now because Sweep frees the entry if the first step already finished or stopped it.
    const RoutineId id = ref.id;
    Resume(ref);
    Sweep();
    return id;
}

void RoutineScheduler::Resume(Entry& entry) {
    {
        Depth depth(running_);
        // A suspension that sets no wait of its own, such as std::suspend_always, must not inherit
        // the previous one.
        entry.handle.promise().wait = Routine::Wait::NextFrame;
        entry.handle.resume();
    }
    if (entry.handle.done()) {
        entry.stopped = true;
        // The exception pointer is copied out first, since Sweep may destroy the promise that
        // holds it. Inside a walk that Sweep does nothing, and the entry stays flagged until a
        // later one.
        if (std::exception_ptr error = entry.handle.promise().error) {
            Sweep();
            std::rethrow_exception(error);
        }
        return;
    }
    if (!entry.stopped)
        Park(entry);
}

void RoutineScheduler::Park(Entry& entry) {
    const auto& promise = entry.handle.promise();
    entry.wait = promise.wait;
    entry.seconds = promise.seconds;
    entry.since = time_->TotalTimeAsDouble();
    entry.frame = time_->FrameCount();
    // Parked during pass 5, the entry stores 5 and can resume in pass 6 at the earliest.
    entry.pass = endOfFramePass_;
}

void RoutineScheduler::Sweep() {
    if (running_ > 0)
        return;
    // Destroying a frame runs destructors of its locals, which may stop other routines;
    // take the stopped ones out first.
    std::vector<std::unique_ptr<Entry>> dead;
    auto keep = std::stable_partition(entries_.begin(), entries_.end(),
                                      [](const std::unique_ptr<Entry>& e) { return !e->stopped; });
    std::move(keep, entries_.end(), std::back_inserter(dead));
    entries_.erase(keep, entries_.end());
    // Routines stopped by these destructors are only flagged: the nested Sweep returns at once and
    // a later one removes them.
    Depth depth(running_);
    for (auto& e : dead)
        if (e->handle)
            std::exchange(e->handle, {}).destroy();
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e->id == id)
            e->stopped = true;
    Sweep();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : entries_)
        if (e->owner == owner)
            e->stopped = true;
    Sweep();
}

void RoutineScheduler::StopEverything() {
    for (auto& e : entries_)
        e->stopped = true;
    Sweep();
}

// A flagged routine counts as ended even while its entry still waits for Sweep.
bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const std::unique_ptr<Entry>& e) {
        return e->id == id && !e->stopped;
    });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [](const std::unique_ptr<Entry>& e) { return !e->stopped; }));
}

void RoutineScheduler::RunTimed() {
    if (!time_)
        return;
    {
        Depth depth(running_);
        // A resumed routine may start others, and appending to entries_ would invalidate iteration
        // over it. The entries themselves stay put, and newcomers are left out of this walk.
        std::vector<Entry*> snapshot;
        for (auto& e : entries_)
            snapshot.push_back(e.get());
        const int frame = time_->FrameCount();
        const double now = time_->TotalTimeAsDouble();
        for (Entry* e : snapshot) {
            if (e->stopped || e->wait == Routine::Wait::EndOfFrame || e->frame >= frame)
                continue;
            // For a 0.1 s wait the threshold is about 0.099999 s, so 0.0999995 s elapsed is
            // enough.
            if (e->wait == Routine::Wait::Seconds && now - e->since < e->seconds - kTimeSlack)
                continue;
            Resume(*e);
        }
    }
    Sweep();
}

void RoutineScheduler::RunEndOfFrame() {
    {
        Depth depth(running_);
        const std::uint64_t pass = ++endOfFramePass_;
        std::vector<Entry*> snapshot;
        for (auto& e : entries_)
            snapshot.push_back(e.get());
        for (Entry* e : snapshot)
            if (!e->stopped && e->wait == Routine::Wait::EndOfFrame && e->pass < pass)
                Resume(*e);
    }
    Sweep();
}

} // namespace Engine
