/*
 * Sets up a Bee2 spawner for side -1, whose template needs 29 paths.
 */
#include "enemies/SpawnerBee2Controller.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(SpawnerBee2Controller);

namespace {
constexpr KindSpawnerSpec kSpec{FlyerKind::Bee2, "bee2", -1};
}  // namespace

SpawnerBee2Controller::SpawnerBee2Controller() : KindSpawner(kSpec) {}
