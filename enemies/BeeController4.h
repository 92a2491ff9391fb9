#pragma once
#include "enemies/FlowerStealer.h"

/// The flower-stealing flyer of the bee kind 4.
class BeeController4 : public FlowerStealer {
public:
    BeeController4();
};
