/*
 * Holds the body settings and requested velocity that the physics world reads at its next phase,
 * and converts the body type to and from text for field visitors.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/Data.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

GRUMBO_COMPONENT(Rigidbody2D);

namespace {
const char* NameOf(BodyType t) {
    switch (t) {
        case BodyType::Dynamic:
            return "Dynamic";
        case BodyType::Kinematic:
            return "Kinematic";
        case BodyType::Static:
            break;
    }
    return "Static";
}

BodyType Parse(const std::string& name, const GameObject& go) {
    // Matching against NameOf keeps the spellings in one place; the comparison is case-sensitive.
    for (BodyType t : {BodyType::Dynamic, BodyType::Kinematic, BodyType::Static})
        if (name == NameOf(t)) return t;
    throw DataError("object '" + go.name + "': Rigidbody2D bodyType '" + name +
                    "' is not Dynamic, Kinematic or Static");
}
}  // namespace

void Rigidbody2D::SetVelocity(Vec2 v) {
    velocity_ = v;
    // Without this flag an existing body would not take the value, and the write-back after the
    // step would replace it.
    velocitySet_ = true;
}

void Rigidbody2D::Awake() {
    if (PhysicsSystem* s = PhysicsSystem::Current()) s->Register(gameObject());
}

void Rigidbody2D::Fields(FieldVisitor& v) {
    // The name goes through a local string, so a visitor can either read it or replace it before
    // it is parsed back.
    std::string type = NameOf(type_);
    v.Field("bodyType", type);
    type_ = Parse(type, gameObject());
    v.Field("gravityScale", gravityScale);
    v.Field("mass", mass);
    v.Field("velocity", velocity_);
    v.Field("simulated", simulated);
    v.Field("freezeRotation", freezeRotation);
}

}  // namespace engine
