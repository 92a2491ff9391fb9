#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace engine {

int FramePacer::Steps(double seconds) {
    constexpr double step = Clock::kStep;
    if (std::fabs(seconds - step) < kSlack) seconds = step;
    owed_ = std::min(owed_ + std::max(seconds, 0.0), kMaxSteps * step);
    // The small epsilon keeps float sums of whole steps (3 x 1/180 s) from missing one.
    const int steps = static_cast<int>(std::floor(owed_ / step + 1e-9));
    owed_ = std::max(0.0, owed_ - steps * step);
    return steps;
}

}  // namespace engine
