/*
 * Sets up a Butter spawner for side -1, whose template needs 69 paths.
 */
#include "enemies/SpawnerButterRight.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(SpawnerButterRight);

namespace {
constexpr KindSpawnerSpec kSpec{FlyerKind::Butter, "butterFly", -1};
}  // namespace

SpawnerButterRight::SpawnerButterRight() : KindSpawner(kSpec) {}
