#include "engine/platform/MainLoop.h"

#include <SDL2/SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <utility>

#include "engine/core/Data.h"

extern "C" void grumbo_page_deps();  // engine/platform/web/library.js

namespace engine {

namespace {

// The run between animation frames: main() has returned to the page by then.
struct PageLoop {
    std::function<LoopTurn()> turn;
    std::function<int()> finish;
};
PageLoop* loop = nullptr;

void End(int code) {
    emscripten_cancel_main_loop();
    delete std::exchange(loop, nullptr);
    emscripten_force_exit(code);
}

void OnAnimationFrame() {
    try {
        if (loop->turn().running) return;
        End(loop->finish());
    } catch (const DataError& e) {
        std::fprintf(stderr, "grumbo: %s\n", e.what());
        End(1);
    }
}

}  // namespace

// The page calls this when the tab is hidden or the page frozen (hidden = 1) and when it
// shows again: the app's background and foreground events, as a phone's system sends
// them. A hidden page may get no animation frame, so the turn that takes the events (and
// writes the stores) runs now.
extern "C" EMSCRIPTEN_KEEPALIVE void grumbo_page_hidden(int hidden) {
    const Uint32 kinds[2][2] = {{SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND},
                                {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND}};
    for (Uint32 type : kinds[hidden ? 1 : 0]) {
        SDL_Event ev{};
        ev.type = type;
        SDL_PushEvent(&ev);
    }
    if (loop) OnAnimationFrame();
}

int RunMainLoop(std::function<LoopTurn()> turn, std::function<int()> finish) {
    grumbo_page_deps();
    loop = new PageLoop{std::move(turn), std::move(finish)};
    // At the display's rate; the frame pacer turns it into the game's fixed steps.
    emscripten_set_main_loop(OnAnimationFrame, 0, 0);
    return 0;
}

}  // namespace engine
