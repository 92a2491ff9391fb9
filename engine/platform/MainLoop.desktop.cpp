/*
 * Runs turns back to back, sleeping when idle; the null event pointer leaves the waking event
 * queued.
 */
#include "engine/platform/MainLoop.h"

#include <SDL2/SDL.h>

namespace engine {

int RunMainLoop(std::function<LoopTurn()> turn, std::function<int()> finish) {
    for (;;) {
        const LoopTurn t = turn();
        if (!t.running) break;
        if (t.idleMs > 0) SDL_WaitEventTimeout(nullptr, t.idleMs);
    }
    return finish();
}

}  // namespace engine
