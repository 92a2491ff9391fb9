#pragma once
#include "enemies/FlowerStealer.h"

/// The flower-stealing flyer of the blue bee, bee kind 1: it grabs flowers only when its spawner
/// allows it.
class BeeController1 : public FlowerStealer {
public:
    BeeController1();
};
