#pragma once
#include <cstdint>
#include <functional>
#include <map>

#include "engine/shell/Cli.h"

namespace testing_support {

/// What a test does to a windowed run, by the frame it reaches: each step (pushing window
/// events, mostly) runs before that frame takes the window's events.
class FrameScript {
public:
    /// Steps begin at frame `first`; frame 1 is the first after start-up.
    explicit FrameScript(uint64_t first = 1) : at_(first) {}
    FrameScript& Do(std::function<void()> step) {
        steps_.emplace(at_, std::move(step));
        return *this;
    }
    FrameScript& Wait(uint64_t frames) {
        at_ += frames;
        return *this;
    }
    /// Runs the steps due before `frame`.
    void At(uint64_t frame) const;

private:
    uint64_t at_;
    std::multimap<uint64_t, std::function<void()>> steps_;
};

/// Runs the windowed game of `cli` on the current video driver, driven by frames instead
/// of the clock, with `script` acting before its frames. Returns the game's exit code; the
/// game's class-level state is reset.
int RunWindowedByFrames(const engine::CliOptions& cli, const FrameScript& script);

}  // namespace testing_support
