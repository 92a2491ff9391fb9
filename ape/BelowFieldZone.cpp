#include "ape/BelowFieldZone.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

GRUMBO_COMPONENT(BelowFieldZone);

void BelowFieldZone::OnTriggerEnter2D(engine::GameObject& other) {
    engine::Destroy(other);
}
