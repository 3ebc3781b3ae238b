#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace Engine {

// A routine is a C++20 coroutine returning Routine, started on a component with
// Component::StartRoutine. Its first step runs at once, inside the start call; after that
// the frame loop resumes it where it waits:
//
//   Engine::Routine Game::LevelFinished() {
//       buttonSettings->SetActive(false);
//       co_await Engine::WaitForEndOfFrame{};
//       for (...) { ...; co_await Engine::WaitForSeconds{interval}; }
//   }
//
// Write routines as member functions or captureless lambdas taking what they need as
// parameters: a capturing lambda that is called and dropped at once leaves the routine
// reading captures from a closure that no longer exists.
//
// A routine ends after its last step, when it is stopped, when its component is destroyed
// and when its component's scene ends. An exception escaping a step ends the routine and
// propagates out of the call that ran the step (StartRoutine or the frame loop's step).
class Routine {
public:
    enum class Wait { NextFrame, EndOfFrame, Seconds };

    struct promise_type {
        Wait wait = Wait::NextFrame;
        float seconds = 0.0f;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine over to a scheduler, which destroys it.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Resumes after the current frame has been drawn (in the same frame, unless it is
// awaited from an end-of-frame step, which waits for the next frame's end).
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::Wait::EndOfFrame;
    }
    void await_resume() const noexcept {}
};

// Resumes in the timed step of the first later frame in which at least `seconds` of game
// time have passed since the frame in which the wait began: started in frame 1, a wait
// of 0.1 s at 60 frames per second resumes in frame 7. So at most one resumption per
// frame, and a wait of 0 resumes in the next frame.
struct WaitForSeconds {
    float seconds = 0.0f;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::Wait::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame's timed step (what any other suspension, such as
// co_await std::suspend_always{}, also does).
struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::Wait::NextFrame;
    }
    void await_resume() const noexcept {}
};

using RoutineId = std::uint64_t;

} // namespace Engine
