/*
 * Works out which collider pairs touch after a step and returns those that did not touch before.
 * Solid pairs are taken from Box2D's contact list, while trigger pairs come from a sweep over all
 * fixtures followed by an exact distance test. Both go into one sorted list, which is compared
 * with the list kept from the last update and then replaces it.
 */
#include "engine/physics/internal/Contacts.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <iterator>

#include "engine/physics/LayerMatrix.h"
#include "engine/physics/internal/Bodies.h"

namespace engine {

namespace {
bool Moves(const b2Body* b) {
    return b->GetType() != b2_staticBody;
}

// Whether the two boxes overlap or touch, without the skin Box2D keeps around polygons
// (b2TestOverlap would count boxes 0.01 apart as overlapping).
bool Overlap(const b2Fixture* f, const b2Fixture* g) {
    b2DistanceInput in;
    in.proxyA.Set(f->GetShape(), 0);
    in.proxyB.Set(g->GetShape(), 0);
    in.transformA = f->GetBody()->GetTransform();
    in.transformB = g->GetBody()->GetTransform();
    in.useRadii = false;
    b2SimplexCache cache;
    // b2Distance reads the cache as input, so a first call must mark it empty.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    // The small tolerance absorbs rounding, so boxes whose edges just meet count as touching.
    return out.distance < 10 * b2_epsilon;
}
}  // namespace

void ContactTracker::Add(const ColliderSlot& x, const ColliderSlot& y, ContactKind kind) {
    // Ordering by id makes (7, 3) and (3, 7) the same pair, which the comparison between steps
    // relies on. The handles follow their ids.
    const bool xFirst = x.id < y.id;
    const ColliderSlot& lo = xFirst ? x : y;
    const ColliderSlot& hi = xFirst ? y : x;
    current_.push_back({lo.id, hi.id, kind, lo.owner->handle, hi.owner->handle});
}

void ContactTracker::AddSolid(b2World& world) {
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        // Box2D also lists pairs whose enlarged bounds meet while the shapes do not, so being in
        // the list is not enough.
        if (c->IsTouching() && !fa->IsSensor() && !fb->IsSensor())
            Add(*SlotOf(fa), *SlotOf(fb), ContactKind::Collision);
    }
}

void ContactTracker::AddTriggers(b2World& world, const LayerMatrix& layers) {
    boxes_.clear();
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        const bool moves = Moves(b);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            Box& box = boxes_.emplace_back(Box{{}, f, SlotOf(f), f->IsSensor(), moves});
            // Skin included, so never smaller than the shape the exact test sees.
            f->GetShape()->ComputeAABB(&box.bounds, b->GetTransform(), 0);
        }
    }
    // Sweep along x: a box meets only the boxes that start before it ends.
    std::sort(boxes_.begin(), boxes_.end(), [](const Box& x, const Box& y) {
        return x.bounds.lowerBound.x < y.bounds.lowerBound.x;
    });
    const size_t n = boxes_.size();
    for (size_t i = 0; i < n; ++i) {
        const Box& x = boxes_[i];
        // The sort lets the loop stop early: for a box from 0 to 2, one starting at 2 is still
        // tested, but one starting at 2.1 ends the search, as later boxes start no further left.
        for (size_t j = i + 1; j < n && boxes_[j].bounds.lowerBound.x <= x.bounds.upperBound.x;
             ++j) {
            const Box& y = boxes_[j];
            if (!(x.trigger || y.trigger) || !(x.moves || y.moves)) continue;
            if (y.bounds.lowerBound.y > x.bounds.upperBound.y ||
                x.bounds.lowerBound.y > y.bounds.upperBound.y)
                continue;
            if (x.fixture->GetBody() == y.fixture->GetBody()) continue;
            // Seen from the moving box, or from the lower id when both move, as the layer
            // check and the exact test have always been made.
            const bool fromX = !y.moves || (x.moves && x.slot->id < y.slot->id);
            const Box& self = fromX ? x : y;
            const Box& other = fromX ? y : x;
            if (!layers.Collides(self.slot->owner->layer, other.slot->owner->layer)) continue;
            if (Overlap(self.fixture, other.fixture))
                Add(*self.slot, *other.slot, ContactKind::Trigger);
        }
    }
}

std::vector<ContactBegin> ContactTracker::Update(b2World& world, const LayerMatrix& layers) {
    current_.clear();
    AddSolid(world);
    AddTriggers(world, layers);
    // std::set_difference needs both lists in the same order.
    std::sort(current_.begin(), current_.end());
    // Two pairs are equal when neither sorts before the other, so ids and kind count but handles
    // do not.
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Pair& x, const Pair& y) { return !(x < y) && !(y < x); }),
                   current_.end());
    std::vector<Pair> began;
    // With (1, 2) touching before and (1, 2), (1, 3) now, only (1, 3) begins. A pair that turns
    // from trigger to solid also begins anew, since its kind differs.
    std::set_difference(current_.begin(), current_.end(), touching_.begin(), touching_.end(),
                        std::back_inserter(began));
    // The new list stays sorted for the next comparison, and the old one's storage is reused.
    touching_.swap(current_);
    std::vector<ContactBegin> out;
    out.reserve(began.size());
    for (const Pair& p : began) out.push_back({p.a, p.b, p.kind});
    return out;
}

void ContactTracker::Forget(uint32_t id) {
    // Erasing keeps the rest sorted. If the collider touches the same partner again, that is
    // reported as a new touch.
    std::erase_if(touching_, [id](const Pair& p) { return p.lo == id || p.hi == id; });
}

}  // namespace engine
