#pragma once
#include "enemies/CatterSpawner.h"

/// The caterpillar spawner of row 2 from the right: creeps left along path 3.
class SpawnerCatterRight1_type2 : public CatterSpawner {
public:
    SpawnerCatterRight1_type2();
};
