/*
 * Sets up a Bee3 spawner for side -1, which needs 31 paths.
 */
#include "enemies/SpawnerBee3Right.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(SpawnerBee3Right);

namespace {
constexpr KindSpawnerSpec kSpec{FlyerKind::Bee3, "bee3", -1};
}  // namespace

SpawnerBee3Right::SpawnerBee3Right() : KindSpawner(kSpec) {}
