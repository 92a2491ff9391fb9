#pragma once
// Engine-internal: includes Box2D.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class LayerMatrix;
struct ColliderSlot;

enum class ContactKind : uint8_t { Trigger, Collision };

struct ContactBegin {
    ObjectHandle a, b;
    ContactKind kind;
};

/// Remembers which collider pairs touched at the last physics phase, so that each touch
/// is reported once, when it begins. Solid contacts come from Box2D (one side dynamic);
/// trigger overlaps are found here for every pair with a trigger and a moving body, as
/// Box2D makes no contacts between two bodies that are not dynamic.
class ContactTracker {
public:
    /// The pairs touching after this step that did not touch after the last one, ordered
    /// by collider ids so reports come in the same order on every run.
    std::vector<ContactBegin> Update(b2World& world, const LayerMatrix& layers);
    /// Drops the pairs of collider `id`, whose fixture left the world between phases.
    void Forget(uint32_t id);

private:
    struct Pair {
        uint32_t lo, hi;
        ContactKind kind;
        ObjectHandle a, b;  // objects of `lo` and `hi`
        bool operator<(const Pair& o) const {
            return lo != o.lo ? lo < o.lo : hi != o.hi ? hi < o.hi : kind < o.kind;
        }
    };
    void Add(const ColliderSlot& x, const ColliderSlot& y, ContactKind kind);
    void AddSolid(b2World& world);
    /// Every pair with a trigger and a moving body whose boxes overlap or touch.
    void AddTriggers(b2World& world, const LayerMatrix& layers);

    /// A fixture's bounds this step and what decides whether it can meet another.
    struct Box {
        b2AABB bounds;
        b2Fixture* fixture;
        const ColliderSlot* slot;
        bool trigger;
        bool moves;  // on a kinematic or dynamic body
    };

    std::vector<Pair> touching_;  // sorted
    std::vector<Pair> current_;
    std::vector<Box> boxes_;  // kept to spare the allocations
};

}  // namespace engine
