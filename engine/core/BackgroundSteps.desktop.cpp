#include "engine/core/BackgroundSteps.h"

namespace engine {

BackgroundSteps::BackgroundSteps(std::function<bool()> step)
    : step_(std::move(step)), thread_([this] {
          while (!stopping_ && step_()) {
          }
      }) {}

BackgroundSteps::~BackgroundSteps() {
    stopping_ = true;
    thread_.join();
}

void BackgroundSteps::Idle() {}

}  // namespace engine
