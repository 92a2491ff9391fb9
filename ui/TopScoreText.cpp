/*
 * Registers the component with the engine and defines no behaviour here.
 */
#include "ui/TopScoreText.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(TopScoreText);
