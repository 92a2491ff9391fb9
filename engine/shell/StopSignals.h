#pragma once
#include <semaphore.h>

#include <mutex>
#include <thread>

namespace engine {

class StoreWriter;

/// SIGTERM and SIGINT end a desktop run as closing the window does: the run's loop sees
/// Asked() before its next frame and ends, and the stores are flushed as the engine goes.
/// Should the frame thread be stuck, a watchdog flushes the guarded stores itself and
/// ends the process a second after the signal. One per run; the handlers before it come
/// back when it goes.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    /// Whether a stop signal came.
    static bool Asked();
    /// The exit code of a run that `Asked()` ended (128 plus the signal), else `normal`.
    static int ExitCode(int normal);

    /// While it lives, the watchdog of the StopSignals of this run (if any) flushes `stores`
    /// before it ends the process.
    class Guard {
    public:
        explicit Guard(StoreWriter& stores);
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
    };

private:
    void Watch();
    void SetStores(StoreWriter* stores);

    static StopSignals* current_;

    sem_t wake_{};  // posted by the handler (async-signal-safe) and by the destructor
    std::mutex mutex_;
    StoreWriter* stores_ = nullptr;  // under mutex_
    bool ending_ = false;            // under mutex_: the run is over, the watchdog leaves
    std::thread watchdog_;
};

}  // namespace engine
