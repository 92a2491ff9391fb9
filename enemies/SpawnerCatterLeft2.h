#pragma once
#include "enemies/CatterSpawner.h"

/// The caterpillar spawner of row 3 from the left: creeps right along path 4.
class SpawnerCatterLeft2 : public CatterSpawner {
public:
    SpawnerCatterLeft2();
};
