/*
 * Sets up a Bee3 spawner for side 1, which needs 15 paths.
 */
#include "enemies/SpawnerBee3Left.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(SpawnerBee3Left);

namespace {
constexpr KindSpawnerSpec kSpec{FlyerKind::Bee3, "bee3", 1};
}  // namespace

SpawnerBee3Left::SpawnerBee3Left() : KindSpawner(kSpec) {}
