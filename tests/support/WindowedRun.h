#pragma once
#include <functional>

#include "engine/shell/Cli.h"

namespace testing_support {

/// Runs the windowed game of `cli` on the current video driver and, on a thread of its own,
/// calls `send` once start-up is over (the loop has drained a marker event) and `settleMs`
/// more have passed. Returns the game's exit code; the game's class-level state is reset.
int RunWindowedAndSend(const engine::CliOptions& cli, int settleMs,
                       const std::function<void()>& send);

}  // namespace testing_support
