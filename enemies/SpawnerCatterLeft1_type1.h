#pragma once
#include "enemies/CatterSpawner.h"

/// The caterpillar spawner of row 1 from the left: creeps right along path 1.
class SpawnerCatterLeft1_type1 : public CatterSpawner {
public:
    SpawnerCatterLeft1_type1();
};
