/*
 * Runs the steps on the caller's thread, one per Idle, pausing after a false result until Wake.
 */
#include "engine/core/BackgroundSteps.h"

namespace engine {

BackgroundSteps::BackgroundSteps(std::function<bool()> step) : step_(std::move(step)) {}

BackgroundSteps::~BackgroundSteps() = default;

void BackgroundSteps::Idle() {
    if (!done_) done_ = !step_();
}

void BackgroundSteps::Wake() {
    done_ = false;
}

bool BackgroundSteps::InFrames() {
    return true;
}

}  // namespace engine
