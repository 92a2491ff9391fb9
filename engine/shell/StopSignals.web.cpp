#include "engine/shell/StopSignals.h"

namespace engine {

// The page ends the program; no signal comes.
struct StopSignals::Watch {};
StopSignals::Watch* StopSignals::current_ = nullptr;

StopSignals::StopSignals() = default;
StopSignals::~StopSignals() = default;

bool StopSignals::Asked() {
    return false;
}

int StopSignals::ExitCode(int normal) {
    return normal;
}

StopSignals::Guard::Guard(StoreWriter& /*stores*/) {}
StopSignals::Guard::~Guard() = default;

}  // namespace engine
