#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// A box collider, solid or trigger, on its object's Rigidbody2D, or a static collider
/// when the object has none. Data fields: "size", "offset" (both in the object's local
/// units, scaled and turned with it) and "isTrigger". Switching `enabled` off removes the
/// collider from physics and ends its contacts. Field changes take effect at the next
/// physics phase; line casts and the collider list see them at once.
class BoxCollider2D : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset;
    bool isTrigger = false;

    void Awake() override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
