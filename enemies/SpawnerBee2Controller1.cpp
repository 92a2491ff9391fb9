/*
 * Sets up a Bee2 spawner for side 1, whose template needs 14 paths.
 */
#include "enemies/SpawnerBee2Controller1.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(SpawnerBee2Controller1);

namespace {
constexpr KindSpawnerSpec kSpec{FlyerKind::Bee2, "bee2", 1};
}  // namespace

SpawnerBee2Controller1::SpawnerBee2Controller1() : KindSpawner(kSpec) {}
