#pragma once
// Engine-internal: how many fixed steps each display frame of the window runs.
#include "engine/core/Clock.h"

namespace engine {

/// Turns the time between display frames into fixed 1/60 s steps. Time the game owes
/// carries over, so a 144 Hz display runs 60 steps a second; a display frame within
/// kSlack of one step counts as exactly one, so vsync jitter at 60 Hz never makes a
/// frame of zero or two steps; and after a slow frame (a stall, a dragged window) at most
/// kMaxSteps run and the rest is dropped rather than chased: no spiral of death.
class FramePacer {
public:
    static constexpr int kMaxSteps = 4;
    static constexpr double kSlack = 0.0005;  // seconds

    /// The steps to run for a display frame that came `seconds` after the last one.
    int Steps(double seconds);
    /// Seconds until the next step is owed, counted from the last display frame.
    double UntilNextStep() const { return owed_ < Clock::kStep ? Clock::kStep - owed_ : 0; }

private:
    double owed_ = Clock::kStep;  // the first display frame runs one step
};

}  // namespace engine
