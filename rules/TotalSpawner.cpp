/*
 * Registers the TotalSpawner component; its behaviour is inline in the header.
 */
#include "rules/TotalSpawner.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(TotalSpawner);
