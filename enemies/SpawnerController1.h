#pragma once
#include "enemies/MixedSpawner.h"

/// The mixed spawner of the second side (spawnerID -1).
class SpawnerController1 : public MixedSpawner {
public:
    SpawnerController1() : MixedSpawner(-1) {}
    engine::Routine ButterFlySpawner();

protected:
    void StartButterflies() override { StartRoutine(ButterFlySpawner()); }
};
