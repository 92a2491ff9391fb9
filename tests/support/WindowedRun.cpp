/*
 * Runs the windowed game with scripted steps fired by frame number, then resets the static state
 * for the next run.
 */
#include "support/WindowedRun.h"

#include "engine/core/StaticState.h"
#include "engine/shell/Runner.h"

namespace testing_support {

void FrameScript::At(uint64_t frame) const {
    // Steps sharing a frame run in the order they were added.
    auto [from, to] = steps_.equal_range(frame);
    for (auto it = from; it != to; ++it) it->second();
}

int RunWindowedByFrames(const engine::CliOptions& cli, const FrameScript& script) {
    const int code = engine::RunWindowed(cli, [&script](uint64_t frame) { script.At(frame); });
    engine::StaticState::ResetAll();
    return code;
}

}  // namespace testing_support
