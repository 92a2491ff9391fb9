/*
 * Adds the butterfly loop to MixedSpawner: one Attempt without flower picking, then a restart.
 */
#include "enemies/SpawnerController.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(SpawnerController);

engine::Routine SpawnerController::ButterflySpawner() {
    co_await Attempt(FlyerKind::Butter, butterfly, false);
    StartAfresh(&SpawnerController::ButterflySpawner);
}
