#pragma once
#include "enemies/CatterSpawner.h"

/// The caterpillar spawner of row 3 from the right: creeps left along path 5.
class SpawnerCatterRight2 : public CatterSpawner {
public:
    SpawnerCatterRight2();
};
