/*
 * Hands a waking collider's object to the current physics system, if there is one, and exposes the
 * collider's settings to field visitors.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/Registry.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

GRUMBO_COMPONENT(BoxCollider2D);

void BoxCollider2D::Awake() {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->Register(gameObject());
}

void BoxCollider2D::Fields(FieldVisitor& v) {
    v.Field("size", size);
    v.Field("offset", offset);
    v.Field("isTrigger", isTrigger);
}

}  // namespace engine
