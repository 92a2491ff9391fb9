/*
 * Catches SIGTERM and SIGINT, lets the run end by itself and forces the end if it does not. The
 * handler only notes the signal and posts a semaphore; the frame loop polls Asked(), while the
 * watchdog thread wakes and gives the run a grace period. The mutex guards the stores pointer and
 * the ending flag, which the run's thread shares with the watchdog.
 */
#include "engine/shell/StopSignals.h"

#include <SDL2/SDL_hints.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>

#include "engine/core/StoreWriter.h"

namespace engine {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};
constexpr auto kGrace = std::chrono::seconds(1);

std::atomic<int> caught{0};
sem_t* wakeOnSignal = nullptr;
// Entry i is the earlier action of kSignals[i], so both arrays need the same length.
struct sigaction before[2];

void OnSignal(int signal) {
    caught = signal;
    if (wakeOnSignal) sem_post(wakeOnSignal);
}

}  // namespace

StopSignals* StopSignals::current_ = nullptr;

StopSignals::StopSignals() {
    current_ = this;
    // Clears a signal left from an earlier run in the same process.
    caught = 0;
    sem_init(&wake_, 0, 0);
    wakeOnSignal = &wake_;
    // SDL would put handlers of its own in, which only queue a quit event: a frame thread
    // that no longer reads its events would never end.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction on {};
    on.sa_handler = OnSignal;
    sigemptyset(&on.sa_mask);
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &on, &before[i]);
    watchdog_ = std::thread([this] { Watch(); });
}

StopSignals::~StopSignals() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    // Wakes a watchdog that no signal woke; without it, join would wait forever.
    sem_post(&wake_);
    watchdog_.join();
    // Handlers go back before the semaphore is destroyed, so OnSignal cannot post to a dead one.
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &before[i], nullptr);
    wakeOnSignal = nullptr;
    sem_destroy(&wake_);
    current_ = nullptr;
}

bool StopSignals::Asked() {
    return caught != 0;
}

int StopSignals::ExitCode(int normal) {
    // SIGINT (2) gives 130 and SIGTERM (15) gives 143.
    return caught != 0 ? 128 + caught : normal;
}

void StopSignals::Watch() {
    // A wait interrupted by a signal returns nonzero and is simply repeated.
    while (sem_wait(&wake_) != 0) {
    }
    const auto deadline = std::chrono::steady_clock::now() + kGrace;
    while (std::chrono::steady_clock::now() < deadline) {
        {
            std::lock_guard lock(mutex_);
            if (ending_) return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Held until the process ends, so a Guard cannot withdraw the stores during the flush.
    std::lock_guard lock(mutex_);
    if (ending_) return;
    if (stores_)
        for (const std::string& failure : stores_->Flush())
            std::fprintf(stderr, "%s\n", failure.c_str());
    std::fprintf(stderr, "grumbo: the game did not end within a second of the signal\n");
    ::_exit(128 + caught);
}

void StopSignals::SetStores(StoreWriter* stores) {
    std::lock_guard lock(mutex_);
    stores_ = stores;
}

StopSignals::Guard::Guard(StoreWriter& stores) {
    if (current_) current_->SetStores(&stores);
}

StopSignals::Guard::~Guard() {
    if (current_) current_->SetStores(nullptr);
}

}  // namespace engine
