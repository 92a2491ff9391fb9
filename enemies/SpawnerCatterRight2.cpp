/*
 * Registers the right spawner of row 3 and passes CatterSpawner its constant spec.
 */
#include "enemies/SpawnerCatterRight2.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(SpawnerCatterRight2);

namespace {
constexpr CatterSpawnerSpec kSpec{3, 1, 5, false};
}  // namespace

SpawnerCatterRight2::SpawnerCatterRight2() : CatterSpawner(kSpec) {}
