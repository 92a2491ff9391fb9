/*
 * Plays the windowed game on the calling thread while a helper thread waits for its event loop,
 * pauses, and then runs the caller's callback.
 */
#include "support/WindowedRun.h"

#include <thread>

#include "engine/core/StaticState.h"
#include "engine/platform/Window.h"
#include "engine/shell/Runner.h"

namespace testing_support {

int RunWindowedAndSend(const engine::CliOptions& cli, int settleMs,
                       const std::function<void()>& send) {
    std::thread sender([&] {
        while (!SDL_WasInit(SDL_INIT_VIDEO)) SDL_Delay(5);
        SDL_Event marker{};
        marker.type = SDL_USEREVENT;
        SDL_PushEvent(&marker);
        while (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_USEREVENT, SDL_USEREVENT) > 0)
            SDL_Delay(5);
        SDL_Delay(settleMs);
        send();
    });
    const int code = engine::RunWindowed(cli);
    sender.join();
    // The reset waits for the join, so `send` is done with the game's state by then.
    engine::StaticState::ResetAll();
    return code;
}

}  // namespace testing_support
