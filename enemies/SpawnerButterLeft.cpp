/*
 * Sets up a Butter spawner for side 1, which needs 34 paths.
 */
#include "enemies/SpawnerButterLeft.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(SpawnerButterLeft);

namespace {
constexpr KindSpawnerSpec kSpec{FlyerKind::Butter, "butterFly", 1};
}  // namespace

SpawnerButterLeft::SpawnerButterLeft() : KindSpawner(kSpec) {}
