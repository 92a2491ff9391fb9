#pragma once
#include <memory>

namespace engine {

class StoreWriter;

/// SIGTERM and SIGINT end a desktop run as closing the window does: the run's loop sees
/// Asked() before its next frame and ends, and the stores are flushed as the engine goes.
/// Should the frame thread be stuck, a watchdog flushes the guarded stores itself and
/// ends the process a second after the signal. One per run; the handlers before it come
/// back when it goes. The browser has no such signals: there it asks nothing.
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
    struct Watch;            // the target's own: the handlers and the watchdog
    static Watch* current_;  // the run's, while it lives
    std::unique_ptr<Watch> watch_;
};

}  // namespace engine
