#pragma once
#include "enemies/CatterSpawner.h"

/// The caterpillar spawner of row 1 from the right: creeps left along path 0.
class SpawnerCatterRight1_type1 : public CatterSpawner {
public:
    SpawnerCatterRight1_type1();
};
