/*
 * Registers the left spawner of row 2 and hands its constant spec to CatterSpawner.
 */
#include "enemies/SpawnerCatterLeft1_type2.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(SpawnerCatterLeft1_type2);

namespace {
constexpr CatterSpawnerSpec kSpec{2, -1, 4, false};
}  // namespace

SpawnerCatterLeft1_type2::SpawnerCatterLeft1_type2() : CatterSpawner(kSpec) {}
