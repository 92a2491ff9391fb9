#pragma once
#include "ape/CoconutSpawner.h"
#include "engine/core/Singleton.h"

/// The coconut spawner on the ape's left, where its hand is in a throw to that side.
/// Its coconuts drift from a little to the left to well to the right.
class SpawnerCoconutLeft : public CoconutSpawner,
                           public engine::SceneSingleton<SpawnerCoconutLeft> {
public:
    SpawnerCoconutLeft() : CoconutSpawner(false) {}
    void Awake() override { ClaimInstance(this); }
};
