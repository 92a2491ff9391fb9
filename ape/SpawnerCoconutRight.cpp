/*
 * Registers the component; its side reaches each coconut through CoconutSpawner.
 */
#include "ape/SpawnerCoconutRight.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(SpawnerCoconutRight);
