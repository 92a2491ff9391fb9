/*
 * Registers the shared test components so that data can name them.
 */
#include "TestComponents.h"

GRUMBO_COMPONENT(ProbeComponent);
GRUMBO_COMPONENT(KeeperSingleton);
GRUMBO_COMPONENT(DiceComponent);
