#pragma once
#include "enemies/FlowerStealer.h"

/// The flower-stealing flyer of the butterfly: slower on the way in, the same speed every level.
class ButterController : public FlowerStealer {
public:
    ButterController();
};
