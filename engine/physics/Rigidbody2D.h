#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// How a body moves. Dynamic: by gravity, contacts and its velocity. Kinematic: only by
/// its velocity and by the game setting its position. Static: not at all, like a collider
/// without a body.
enum class BodyType { Dynamic, Kinematic, Static };

/// The rigid body of its object's box colliders (only colliders on the same object).
/// Data fields: "bodyType" ("Dynamic", "Kinematic" or "Static"), "gravityScale", "mass",
/// "velocity", "simulated", "freezeRotation". Changes take effect at the next physics
/// phase of the frame.
class Rigidbody2D : public Component {
public:
    /// Multiplies the world's gravity for this body.
    float gravityScale = 1;
    /// Kilograms, shared by the body's colliders.
    float mass = 1;
    /// A body that is not simulated has no colliders: no contacts, no line-cast hits.
    bool simulated = true;
    /// Keeps contacts from turning the body (and its object).
    bool freezeRotation = false;

    BodyType bodyType() const { return type_; }
    /// A dynamic body made kinematic stops, unless a velocity is set in the same frame.
    void SetBodyType(BodyType t) { type_ = t; }
    /// Units per second: the value last set, or the simulated one after a physics phase.
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v);

    void Awake() override;
    void Fields(FieldVisitor& v) override;

private:
    friend class PhysicsWorld;
    BodyType type_ = BodyType::Dynamic;
    Vec2 velocity_;
    bool velocitySet_ = false;  // to be handed to the body at the next physics phase
};

}  // namespace engine
