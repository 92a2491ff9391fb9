/*
 * Registers the component by name; its one action, claiming the instance, is in the header.
 */
#include "ui/TextController.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(TextController);
