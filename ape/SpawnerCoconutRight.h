#pragma once
#include "ape/CoconutSpawner.h"
#include "engine/core/Singleton.h"

/// The coconut spawner on the ape's right, where its hand is in a throw to that side.
/// Its coconuts fall nearly straight.
class SpawnerCoconutRight : public CoconutSpawner,
                            public engine::SceneSingleton<SpawnerCoconutRight> {
public:
    SpawnerCoconutRight() : CoconutSpawner(true) {}
    void Awake() override { ClaimInstance(this); }
};
