#pragma once
#include <atomic>
#include <functional>
#include <thread>

namespace engine {

/// Work done beside the frames, one step at a time: on a thread of its own where the
/// target has threads; on a target without them (the browser), one step at each call of
/// Idle() from the frame, so no frame waits for more than one step.
class BackgroundSteps {
public:
    /// `step` is called until it returns false (nothing left) or this object goes.
    explicit BackgroundSteps(std::function<bool()> step);
    /// Lets the step at hand end, then stops.
    ~BackgroundSteps();
    BackgroundSteps(const BackgroundSteps&) = delete;
    BackgroundSteps& operator=(const BackgroundSteps&) = delete;

    /// The frame's turn: one step without threads; nothing where a thread does them.
    void Idle();

private:
    std::function<bool()> step_;
    std::atomic<bool> stopping_ = false;
    bool done_ = false;
    std::thread thread_;  // last: starts after everything it reads
};

}  // namespace engine
