/*
 * Registers the right spawner of row 2 and hands its constant spec to CatterSpawner.
 */
#include "enemies/SpawnerCatterRight1_type2.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(SpawnerCatterRight1_type2);

namespace {
constexpr CatterSpawnerSpec kSpec{2, 1, 3, false};
}  // namespace

SpawnerCatterRight1_type2::SpawnerCatterRight1_type2() : CatterSpawner(kSpec) {}
