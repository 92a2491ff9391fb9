/*
 * Registers the left spawner of row 3 and passes CatterSpawner its constant spec.
 */
#include "enemies/SpawnerCatterLeft2.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(SpawnerCatterLeft2);

namespace {
constexpr CatterSpawnerSpec kSpec{3, -1, 6, false};
}  // namespace

SpawnerCatterLeft2::SpawnerCatterLeft2() : CatterSpawner(kSpec) {}
