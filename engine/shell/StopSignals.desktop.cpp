#include "engine/shell/StopSignals.h"

#include <SDL2/SDL_hints.h>
#include <semaphore.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/StoreWriter.h"

namespace engine {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};
constexpr auto kGrace = std::chrono::seconds(1);

std::atomic<int> caught{0};
sem_t* wakeOnSignal = nullptr;

void OnSignal(int signal) {
    caught = signal;
    if (wakeOnSignal) sem_post(wakeOnSignal);  // async-signal-safe
}

}  // namespace

struct StopSignals::Watch {
    sem_t wake{};  // posted by the handler and by the end of the run
    std::mutex mutex;
    StoreWriter* stores = nullptr;  // under mutex
    bool ending = false;            // under mutex: the run is over, the watchdog leaves
    void (*before[std::size(kSignals)])(int) = {};  // the handlers put back at the end
    std::thread watchdog;

    void Run() {
        while (sem_wait(&wake) != 0) {
        }
        const auto deadline = std::chrono::steady_clock::now() + kGrace;
        while (std::chrono::steady_clock::now() < deadline) {
            {
                std::lock_guard lock(mutex);
                if (ending) return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::lock_guard lock(mutex);
        if (ending) return;
        if (stores)
            for (const std::string& failure : stores->Flush())
                std::fprintf(stderr, "%s\n", failure.c_str());
        std::fprintf(stderr, "grumbo: the game did not end within a second of the signal\n");
        std::_Exit(128 + caught);
    }

    void SetStores(StoreWriter* s) {
        std::lock_guard lock(mutex);
        stores = s;
    }
};

StopSignals::Watch* StopSignals::current_ = nullptr;

StopSignals::StopSignals() : watch_(std::make_unique<Watch>()) {
    caught = 0;
    sem_init(&watch_->wake, 0, 0);
    wakeOnSignal = &watch_->wake;
    current_ = watch_.get();
    // SDL would put handlers of its own in, which only queue a quit event: a frame thread
    // that no longer reads its events would never end.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // std::signal rather than sigaction, which Windows lacks; its C library raises both.
    for (size_t i = 0; i < std::size(kSignals); ++i)
        watch_->before[i] = std::signal(kSignals[i], OnSignal);
    watch_->watchdog = std::thread([w = watch_.get()] { w->Run(); });
}

StopSignals::~StopSignals() {
    {
        std::lock_guard lock(watch_->mutex);
        watch_->ending = true;
    }
    sem_post(&watch_->wake);
    watch_->watchdog.join();
    for (size_t i = 0; i < std::size(kSignals); ++i) std::signal(kSignals[i], watch_->before[i]);
    wakeOnSignal = nullptr;
    current_ = nullptr;
    sem_destroy(&watch_->wake);
}

bool StopSignals::Asked() {
    return caught != 0;
}

int StopSignals::ExitCode(int normal) {
    return caught != 0 ? 128 + caught : normal;
}

StopSignals::Guard::Guard(StoreWriter& stores) {
    if (current_) current_->SetStores(&stores);
}

StopSignals::Guard::~Guard() {
    if (current_) current_->SetStores(nullptr);
}

}  // namespace engine
