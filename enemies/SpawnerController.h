#pragma once
#include "enemies/MixedSpawner.h"

/// The mixed spawner of the first side (spawnerID 1).
class SpawnerController : public MixedSpawner {
public:
    SpawnerController() : MixedSpawner(1) {}
    engine::Routine ButterflySpawner();

protected:
    void StartButterflies() override { StartRoutine(ButterflySpawner()); }
};
