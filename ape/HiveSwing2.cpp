/*
 * Registers the component; SwingingHive does the moving, with this class's numbers.
 */
#include "ape/HiveSwing2.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(HiveSwing2);
