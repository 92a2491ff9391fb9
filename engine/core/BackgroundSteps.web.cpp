#include "engine/core/BackgroundSteps.h"

namespace engine {

BackgroundSteps::BackgroundSteps(std::function<bool()> step) : step_(std::move(step)) {}

BackgroundSteps::~BackgroundSteps() = default;

void BackgroundSteps::Idle() {
    if (!done_) done_ = !step_();
}

}  // namespace engine
