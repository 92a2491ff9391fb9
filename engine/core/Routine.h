#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

class Component;
using RoutineId = uint64_t;

/// What a suspended routine waits for.
enum class WaitKind : uint8_t { None, Seconds, NextFrame, EndOfFrame, Until, Child };

/// A timed routine: a C++20 coroutine owned by a component. Create one by calling a
/// member coroutine and hand it to Component::StartRoutine, or co_await it from another
/// routine to run it as a sub-step.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        WaitKind kind = WaitKind::None;
        double due = 0;      // game time at which a Seconds wait ends
        uint64_t frame = 0;  // frame in which it resumes at the earliest
        RoutineId id = 0;    // set by the scheduler
        Component* owner = nullptr;
        const std::function<bool()>* until = nullptr;  // the check of an Until wait
        std::exception_ptr error;                      // rethrown by the scheduler (a data error)
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine over; the caller owns its destruction.
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

    /// Starts `child` for the routine behind `parent`; true if the parent must wait.
    static bool SuspendForChild(promise_type& parent, Routine child);

private:
    Handle h_;
};

/// co_await on a routine runs it as a child step and continues once it has ended.
struct ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle parent) {
        return Routine::SuspendForChild(parent.promise(), std::move(child));
    }
    void await_resume() const noexcept {}
};
inline ChildAwaiter operator co_await(Routine r) {
    return {std::move(r)};
}

/// Waits `seconds` of game time (see docs/engine.md for the frame it resumes on).
struct Wait {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits until the routine phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits until `check` returns true. A check that holds already lets the routine go on
/// without waiting; otherwise it is checked in the routine phase of each following frame
/// (in resume order, so it sees what earlier routines did in that phase), and the routine
/// resumes in the first one where it holds. Frame-based, so it runs at time scale 0 too.
struct WaitUntil {
    std::function<bool()> check;
    bool await_ready() const { return check(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Waits until the end-of-frame phase (this frame's, if it has not run yet).
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
