/*
 * Sets up a Bee4 spawner for side 1, which needs 34 paths.
 */
#include "enemies/SpawnerBee4Left.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(SpawnerBee4Left);

namespace {
constexpr KindSpawnerSpec kSpec{FlyerKind::Bee4, "bee4", 1};
}  // namespace

SpawnerBee4Left::SpawnerBee4Left() : KindSpawner(kSpec) {}
