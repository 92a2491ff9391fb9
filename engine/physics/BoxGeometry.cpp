/*
 * Turns a collider's fields and its object's transform into a box, first in the object's unturned
 * frame and then in the world, and finds where a segment enters such a box by clipping it in the
 * box's own frame.
 */
#include "engine/physics/BoxGeometry.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"

namespace engine {

Vec2 Rotated(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

LocalBox LocalBoxOf(const GameObject& go, const BoxCollider2D& c) {
    const Vec3 s = go.lossyScale();
    // The centre keeps the scale's sign, so a mirrored object mirrors its offset, while half
    // extents must stay positive: size 2 at scale -3 gives half 3.
    return {{c.offset.x * s.x, c.offset.y * s.y},
            {std::abs(c.size.x * s.x) / 2, std::abs(c.size.y * s.y) / 2}};
}

OrientedBox WorldBoxOf(const GameObject& go, const BoxCollider2D& c) {
    const LocalBox local = LocalBoxOf(go, c);
    const float rotation = go.rotation();
    return {go.position().xy() + Rotated(local.center, rotation), local.half, rotation};
}

namespace {
// Narrows [tmin, tmax] to the part of the segment inside one slab |p + t d| <= h.
bool ClipSlab(float p, float d, float h, float& tmin, float& tmax) {
    // A segment parallel to the slab would divide by zero; it lies inside for its whole length or
    // not at all.
    if (std::abs(d) < 1e-12f) return std::abs(p) <= h;
    // From -3 to 1 with h = 1, p = -3 and d = 4 give t1 = 0.5 and t2 = 1.
    float t1 = (-h - p) / d, t2 = (h - p) / d;
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    return tmin <= tmax;
}
}  // namespace

std::optional<float> SegmentHit(const OrientedBox& box, Vec2 from, Vec2 to) {
    // Work in the box's frame, where it is axis-aligned around the origin.
    const Vec2 p = Rotated(from - box.center, -box.rotation);
    const Vec2 d = Rotated(to - from, -box.rotation);
    float tmin = 0, tmax = 1;
    if (!ClipSlab(p.x, d.x, box.half.x, tmin, tmax)) return std::nullopt;
    if (!ClipSlab(p.y, d.y, box.half.y, tmin, tmax)) return std::nullopt;
    return tmin;
}

}  // namespace engine
