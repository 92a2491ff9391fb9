#pragma once
// Physics-side records of scene objects. Engine-internal: includes Box2D.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxGeometry.h"

namespace engine {

class BoxCollider2D;
class GameObject;
class Rigidbody2D;
struct BodyEntry;

/// One BoxCollider2D and the fixture built from it, if it is in the world.
struct ColliderSlot {
    uint32_t id = 0;  // stable for the collider's life; orders contact reports
    BoxCollider2D* collider = nullptr;
    BodyEntry* owner = nullptr;
    b2Fixture* fixture = nullptr;
    LocalBox built;  // the box the fixture was made from
};

/// An object with colliders or a Rigidbody2D, and its Box2D body while it takes part in
/// physics. The pointers are valid until the object is removed, when the entry goes.
struct BodyEntry {
    GameObject* object = nullptr;
    ObjectHandle handle;
    Rigidbody2D* rigidbody = nullptr;
    std::vector<std::unique_ptr<ColliderSlot>> colliders;
    b2Body* body = nullptr;
    int layer = 0;
    bool massSet = false;
    // The object's transform and the body's, when the two last matched: a difference on
    // the object's side is a move by the game, on the body's side a move by the solver.
    Vec2 objectPosition;
    float objectRotation = 0;
    b2Vec2 bodyPosition;
    float bodyAngle = 0;
};

inline ColliderSlot* SlotOf(b2Fixture* f) {
    return reinterpret_cast<ColliderSlot*>(f->GetUserData().pointer);
}

}  // namespace engine
