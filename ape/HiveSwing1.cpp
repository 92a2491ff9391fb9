/*
 * Registers the component; the wobble and the drop run in SwingingHive.
 */
#include "ape/HiveSwing1.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(HiveSwing1);
