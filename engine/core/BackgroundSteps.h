#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

/// Work done beside the frames, one step at a time: on a thread of its own where the
/// target has threads; on a target without them (the browser), one step at each call of
/// Idle() from the frame, so no frame waits for more than one step. Work that comes in
/// pieces (a clip when it is first played) calls Wake() when a piece comes.
class BackgroundSteps {
public:
    /// `step` is called until it returns false (nothing to do now), and again after each
    /// Wake(), until this object goes.
    explicit BackgroundSteps(std::function<bool()> step);
    /// Lets the step at hand end, then stops.
    ~BackgroundSteps();
    BackgroundSteps(const BackgroundSteps&) = delete;
    BackgroundSteps& operator=(const BackgroundSteps&) = delete;

    /// The frame's turn: one step without threads; nothing where a thread does them.
    void Idle();
    /// There is work again: steps go on until `step` returns false once more.
    void Wake();
    /// Whether the steps take the frames' own time (no threads): work that will be wanted
    /// is best asked for early, before the play that must not wait.
    static bool InFrames();

private:
    std::function<bool()> step_;
    std::mutex mutex_;
    std::condition_variable woken_;
    bool done_ = false;  // `step` returned false and nothing woke it since
    // The thread's alone (none in the browser): a Wake() during a step that returns false
    // still counts.
    [[maybe_unused]] bool stopping_ = false;
    [[maybe_unused]] unsigned wakes_ = 0;
    std::thread thread_;  // last: starts after everything it reads
};

}  // namespace engine
