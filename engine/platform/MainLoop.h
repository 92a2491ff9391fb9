#pragma once
#include <functional>

namespace engine {

/// What one turn of the windowed run tells the host's loop.
struct LoopTurn {
    bool running = true;  // false: the run is over
    int idleMs = 0;       // nothing to do for this long (the desktop sleeps, waking on events)
};

/// Drives a windowed run: calls `turn` until it says the run is over, then `finish`, whose
/// result is the exit code. The desktop loops here and returns that code; the browser calls
/// `turn` once per animation frame of the page, so this returns at once and the page ends
/// the program when the run is over (a DataError then ends it as the command line would).
int RunMainLoop(std::function<LoopTurn()> turn, std::function<int()> finish);

}  // namespace engine
