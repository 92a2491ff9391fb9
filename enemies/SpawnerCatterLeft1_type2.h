#pragma once
#include "enemies/CatterSpawner.h"

/// The caterpillar spawner of row 2 from the left: creeps right along path 2.
class SpawnerCatterLeft1_type2 : public CatterSpawner {
public:
    SpawnerCatterLeft1_type2();
};
