/*
 * Registers the right spawner of row 1 and hands its constant spec to CatterSpawner.
 */
#include "enemies/SpawnerCatterRight1_type1.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(SpawnerCatterRight1_type1);

namespace {
constexpr CatterSpawnerSpec kSpec{1, 1, 1, true};
}  // namespace

SpawnerCatterRight1_type1::SpawnerCatterRight1_type1() : CatterSpawner(kSpec) {}
