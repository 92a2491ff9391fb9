/*
 * Runs the steps on a separate thread, which sleeps on woken_ once a step reports nothing left.
 * The mutex guards done_, wakes_ and stopping_, and is let go during a step so Wake need not wait
 * for it.
 */
#include "engine/core/BackgroundSteps.h"

namespace engine {

BackgroundSteps::BackgroundSteps(std::function<bool()> step)
    : step_(std::move(step)), thread_([this] {
          std::unique_lock lock(mutex_);
          while (!stopping_) {
              if (done_) {
                  woken_.wait(lock);
                  continue;
              }
              const unsigned seen = wakes_;
              lock.unlock();
              const bool more = step_();
              lock.lock();
              // A Wake during the step has changed wakes_, so another round runs instead of a
              // sleep.
              if (!more && wakes_ == seen) done_ = true;
          }
      }) {}

BackgroundSteps::~BackgroundSteps() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    woken_.notify_one();
    thread_.join();
}

void BackgroundSteps::Idle() {}

void BackgroundSteps::Wake() {
    {
        std::lock_guard lock(mutex_);
        done_ = false;
        ++wakes_;
    }
    woken_.notify_one();
}

bool BackgroundSteps::InFrames() {
    return false;
}

}  // namespace engine
