#pragma once
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class BoxCollider2D;
class GameObject;

/// A collider's box in its object's frame: centre and half extents with the object's
/// scale applied, not yet turned.
struct LocalBox {
    Vec2 center;
    Vec2 half;
    friend bool operator==(const LocalBox&, const LocalBox&) = default;
};

/// A box in the world: centre, half extents, and rotation in degrees.
struct OrientedBox {
    Vec2 center;
    Vec2 half;
    float rotation = 0;
};

LocalBox LocalBoxOf(const GameObject& go, const BoxCollider2D& c);
OrientedBox WorldBoxOf(const GameObject& go, const BoxCollider2D& c);

/// `v` turned by `degrees` counter-clockwise.
Vec2 Rotated(Vec2 v, float degrees);

/// Where the segment from `from` to `to` first meets `box`, as a fraction of the way
/// (0 when `from` is inside); nothing if they do not meet. Touching the edge counts.
std::optional<float> SegmentHit(const OrientedBox& box, Vec2 from, Vec2 to);

}  // namespace engine
