/*
 * Registers the component; launching is done by the shared CoconutSpawner base.
 */
#include "ape/SpawnerCoconutLeft.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(SpawnerCoconutLeft);
