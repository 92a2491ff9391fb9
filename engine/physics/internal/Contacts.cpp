#include "engine/physics/internal/Contacts.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <iterator>

#include "engine/physics/LayerMatrix.h"
#include "engine/physics/internal/Bodies.h"

namespace engine {

namespace {
class Collect final : public b2QueryCallback {
public:
    explicit Collect(std::vector<b2Fixture*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        out_.push_back(f);
        return true;
    }

private:
    std::vector<b2Fixture*>& out_;
};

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
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance < 10 * b2_epsilon;
}
}  // namespace

void ContactTracker::Add(const ColliderSlot& x, const ColliderSlot& y, ContactKind kind) {
    const bool xFirst = x.id < y.id;
    const ColliderSlot& lo = xFirst ? x : y;
    const ColliderSlot& hi = xFirst ? y : x;
    current_.push_back({lo.id, hi.id, kind, lo.owner->handle, hi.owner->handle});
}

void ContactTracker::AddSolid(b2World& world) {
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        if (c->IsTouching() && !fa->IsSensor() && !fb->IsSensor())
            Add(*SlotOf(fa), *SlotOf(fb), ContactKind::Collision);
    }
}

void ContactTracker::AddTriggersOf(b2World& world, b2Fixture* f, const LayerMatrix& layers) {
    const b2Body* body = f->GetBody();
    b2AABB box;
    f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
    found_.clear();
    Collect collect(found_);
    world.QueryAABB(&collect, box);
    const ColliderSlot& self = *SlotOf(f);
    for (b2Fixture* g : found_) {
        const b2Body* other = g->GetBody();
        const ColliderSlot& slot = *SlotOf(g);
        if (other == body || (!f->IsSensor() && !g->IsSensor())) continue;
        if (Moves(other) && slot.id < self.id) continue;  // seen from the other side
        if (!layers.Collides(self.owner->layer, slot.owner->layer)) continue;
        // The tree's boxes are fattened: most candidates are far apart. Their own boxes
        // (skin included, so never smaller than the shapes) rule those out cheaply.
        b2AABB otherBox;
        g->GetShape()->ComputeAABB(&otherBox, other->GetTransform(), 0);
        if (!b2TestOverlap(box, otherBox)) continue;
        if (Overlap(f, g)) Add(self, slot, ContactKind::Trigger);
    }
}

void ContactTracker::AddTriggers(b2World& world, const LayerMatrix& layers) {
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        if (!Moves(b)) continue;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            AddTriggersOf(world, f, layers);
    }
}

std::vector<ContactBegin> ContactTracker::Update(b2World& world, const LayerMatrix& layers) {
    current_.clear();
    AddSolid(world);
    AddTriggers(world, layers);
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end(),
                               [](const Pair& x, const Pair& y) { return !(x < y) && !(y < x); }),
                   current_.end());
    std::vector<Pair> began;
    std::set_difference(current_.begin(), current_.end(), touching_.begin(), touching_.end(),
                        std::back_inserter(began));
    touching_.swap(current_);
    std::vector<ContactBegin> out;
    out.reserve(began.size());
    for (const Pair& p : began) out.push_back({p.a, p.b, p.kind});
    return out;
}

void ContactTracker::Forget(uint32_t id) {
    std::erase_if(touching_, [id](const Pair& p) { return p.lo == id || p.hi == id; });
}

}  // namespace engine
