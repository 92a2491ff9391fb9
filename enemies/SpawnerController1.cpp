/*
 * Supplies MixedSpawner's fifth loop, which repeats butterfly attempts that never allow flower
 * picking.
 */
#include "enemies/SpawnerController1.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(SpawnerController1);

engine::Routine SpawnerController1::ButterFlySpawner() {
    co_await Attempt(FlyerKind::Butter, butterfly, false);
    StartAfresh(&SpawnerController1::ButterFlySpawner);
}
