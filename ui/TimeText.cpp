/*
 * Registers the component, which adds no behaviour to its object.
 */
#include "ui/TimeText.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(TimeText);
