/*
 * Registers the left spawner of row 1 and hands its constant spec to CatterSpawner.
 */
#include "enemies/SpawnerCatterLeft1_type1.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(SpawnerCatterLeft1_type1);

namespace {
constexpr CatterSpawnerSpec kSpec{1, -1, 2, true};
}  // namespace

SpawnerCatterLeft1_type1::SpawnerCatterLeft1_type1() : CatterSpawner(kSpec) {}
