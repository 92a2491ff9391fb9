/*
 * Clears away objects that enter the zone; a coconut first writes its removal to the trace.
 */
#include "ape/BelowFieldZone.h"

#include "ape/Coconut.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

GRUMBO_COMPONENT(BelowFieldZone);

void BelowFieldZone::OnTriggerEnter2D(engine::GameObject& other) {
    if (const Coconut* c = other.GetComponent<Coconut>()) c->RemovedByZone();
    engine::Destroy(other);
}
