/*
 * Sets up a Bee4 spawner for side -1, which needs 69 paths.
 */
#include "enemies/SpawnerBee4Right.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(SpawnerBee4Right);

namespace {
constexpr KindSpawnerSpec kSpec{FlyerKind::Bee4, "bee4", -1};
}  // namespace

SpawnerBee4Right::SpawnerBee4Right() : KindSpawner(kSpec) {}
