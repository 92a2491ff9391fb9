/*
 * Mirrors scene objects into a Box2D world and carries movement and contacts back. Registering an
 * object makes an entry with a slot for each collider; its body and fixtures are made at the next
 * step. A step syncs every entry to the game's current settings, solves, writes moved bodies back
 * to their objects and only then calls contact handlers. Remembered transforms tell a move by the
 * game from one by the solver. Line casts and the collider list read the components directly
 * instead of asking Box2D.
 */
#include "engine/physics/internal/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Degrees in one radian: multiply to get degrees for the scene, divide to get radians for Box2D.
constexpr float kDegrees = 180.f / std::numbers::pi_v<float>;
// Box2D needs boxes with some area; smaller ones are grown to this half extent.
constexpr float kMinHalf = b2_linearSlop;

uint64_t HandleKey(ObjectHandle h) {
    // The index fills the high half and the generation the low half, so a reused index with a new
    // generation does not find the old entry.
    return uint64_t{h.index} << 32 | h.generation;
}
b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

b2BodyType ToB2(BodyType t) {
    switch (t) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            break;
    }
    return b2_staticBody;
}

void Tell(ObjectHandle self, ObjectHandle other, ContactKind kind) {
    Engine& engine = Engine::Get();
    GameObject* go = engine.world.Get(self);
    // Index loop: a handler may add components to its own object.
    for (size_t i = 0; go && i < go->components().size(); ++i) {
        // Looked up again before every call, since the previous handler may have removed the other
        // object.
        GameObject* o = engine.world.Get(other);
        Component& c = *go->components()[i];
        if (!o || !engine.CanCall(c)) continue;
        if (kind == ContactKind::Trigger) {
            c.OnTriggerEnter2D(*o);
        } else {
            c.OnCollisionEnter2D(*o);
        }
    }
}
}  // namespace

bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Trigger overlaps are found by the ContactTracker: Box2D keeps no contacts for them.
    if (a->IsSensor() || b->IsSensor()) return false;
    // This is the layer stored in the entry, not the object's own, so a layer change counts only
    // once SyncLayer has copied it.
    return matrix_.Collides(SlotOf(a)->owner->layer, SlotOf(b)->owner->layer);
}

PhysicsWorld::PhysicsWorld(const LayerMatrix& layers) : layers_(layers), world_({0, -9.81f}) {
    world_.SetContactFilter(&filter_);
    // Sleeping bodies would miss transforms the game sets; the scenes are small.
    world_.SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() = default;

BodyEntry* PhysicsWorld::Find(const GameObject& go) const {
    auto it = byHandle_.find(HandleKey(go.handle()));
    return it == byHandle_.end() ? nullptr : it->second;
}

// Can be called repeatedly for one object, as each waking component does: an existing entry is
// reused and only colliders without a slot are added.
void PhysicsWorld::Register(GameObject& go) {
    BodyEntry* e = Find(go);
    if (!e) {
        entries_.push_back(std::make_unique<BodyEntry>());
        e = entries_.back().get();
        e->object = &go;
        e->handle = go.handle();
        byHandle_[HandleKey(go.handle())] = e;
    }
    for (auto& c : go.components()) {
        if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get())) {
            // The first body found is kept; further ones on the same object are passed over.
            if (!e->rigidbody) e->rigidbody = rb;
        } else if (auto* bc = dynamic_cast<BoxCollider2D*>(c.get())) {
            auto known = [bc](const auto& s) { return s->collider == bc; };
            if (std::any_of(e->colliders.begin(), e->colliders.end(), known)) continue;
            auto slot = std::make_unique<ColliderSlot>();
            // Ids grow in order of registration, which gives contact reports their fixed order.
            slot->id = nextId_++;
            slot->collider = bc;
            slot->owner = e;
            // Slots are allocated one by one because fixtures keep pointers to them, which must
            // survive the vector growing.
            e->colliders.push_back(std::move(slot));
        }
    }
}

void PhysicsWorld::Remove(GameObject& go) {
    BodyEntry* e = Find(go);
    if (!e) return;
    // The body must go while the slots still exist: its fixtures point to them, and their ids are
    // needed to forget their contacts.
    DropBody(*e);
    byHandle_.erase(HandleKey(go.handle()));
    std::erase_if(entries_, [e](const auto& p) { return p.get() == e; });
}

// Drops bodies at once instead of waiting for the next sync, so an object hidden and shown again
// between two phases has its touches reported anew.
void PhysicsWorld::DropInactive(GameObject& go) {
    if (go.activeInHierarchy()) return;
    if (BodyEntry* e = Find(go)) DropBody(*e);
    for (ObjectHandle h : go.children())
        if (GameObject* child = Engine::Get().world.Get(h)) DropInactive(*child);
}

bool PhysicsWorld::TakesPart(const BodyEntry& e) {
    const GameObject& go = *e.object;
    return go.activeInHierarchy() && !go.pendingDestroy() &&
           (!e.rigidbody || e.rigidbody->simulated);
}

b2BodyType PhysicsWorld::TypeOf(const BodyEntry& e) const {
    return e.rigidbody ? ToB2(e.rigidbody->bodyType()) : b2_staticBody;
}

// ---- the physics phase ----

void PhysicsWorld::Step(float dt) {
    for (auto& e : entries_) Sync(*e);
    // Box2D 2.4 pairs up a body changed in type (and, in some 2.4 releases, one moved by
    // SetTransform) only at the end of its next step, so its contacts would lapse for a
    // step. Pair them now: a move or switch by the game touches in this very step.
    const_cast<b2ContactManager&>(world_.GetContactManager()).FindNewContacts();
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    for (auto& e : entries_) WriteBack(*e);
    // Handlers may create, hide or remove objects: the reports hold handles only.
    Report(contacts_.Update(world_, layers_));
}

void PhysicsWorld::Sync(BodyEntry& e) {
    if (!TakesPart(e)) {
        DropBody(e);
        return;
    }
    if (!e.body) {
        // A new body already takes the current type and transform, so neither needs syncing.
        CreateBody(e);
    } else {
        SyncType(e);
        SyncTransform(e);
    }
    // Colliders come before motion because a changed fixture clears massSet, and SyncMotion then
    // applies the mass in the same step.
    SyncColliders(e);
    SyncLayer(e);
    SyncMotion(e);
}

void PhysicsWorld::CreateBody(BodyEntry& e) {
    const GameObject& go = *e.object;
    b2BodyDef def;
    def.type = TypeOf(e);
    def.position = ToB2(go.position().xy());
    def.angle = go.rotation() / kDegrees;
    def.allowSleep = false;
    if (Rigidbody2D* rb = e.rigidbody) {
        def.linearVelocity = ToB2(rb->velocity_);
        // The velocity went in with the definition, so SyncMotion need not set it again.
        rb->velocitySet_ = false;
    }
    e.body = world_.CreateBody(&def);
    e.layer = go.layer;
    e.massSet = false;
    // Both transforms are recorded as matching, so the next sync does not mistake the starting
    // position for a move by the game.
    e.objectPosition = go.position().xy();
    e.objectRotation = go.rotation();
    e.bodyPosition = e.body->GetPosition();
    e.bodyAngle = e.body->GetAngle();
}

void PhysicsWorld::SyncType(BodyEntry& e) {
    const b2BodyType want = TypeOf(e);
    const b2BodyType was = e.body->GetType();
    if (was == want) return;
    e.body->SetType(want);
    // Box2D recomputes mass from density when the type changes, so the wanted mass has to be
    // applied again.
    e.massSet = false;
    // A body caught by the game (the ape's reset) must not keep its fall speed.
    if (was == b2_dynamicBody && want == b2_kinematicBody && !e.rigidbody->velocitySet_) {
        // A kinematic type can only come from a Rigidbody2D, so e.rigidbody is not null here.
        e.body->SetLinearVelocity({0, 0});
        e.body->SetAngularVelocity(0);
        e.rigidbody->velocity_ = {};
    }
}

void PhysicsWorld::SyncTransform(BodyEntry& e) {
    const GameObject& go = *e.object;
    const Vec2 pos = go.position().xy();
    const float rot = go.rotation();
    // Exact comparison works because the stored values were read from the object itself, after any
    // rounding in its setters.
    if (pos == e.objectPosition && rot == e.objectRotation) return;
    e.body->SetTransform(ToB2(pos), rot / kDegrees);
    e.objectPosition = pos;
    e.objectRotation = rot;
    e.bodyPosition = e.body->GetPosition();
    e.bodyAngle = e.body->GetAngle();
}

void PhysicsWorld::SyncColliders(BodyEntry& e) {
    for (auto& s : e.colliders) {
        const BoxCollider2D& c = *s->collider;
        if (!c.enabled) {
            // Unlike the rebuild below, switching off also forgets the contacts, so switching on
            // again reports them as new.
            DropFixture(e, *s);
            continue;
        }
        // A new shape (the object was scaled) keeps the collider's contacts going.
        if (s->fixture && s->built != LocalBoxOf(*e.object, c)) DestroyFixture(e, *s);
        if (!s->fixture) {
            BuildFixture(e, *s);
        } else if (s->fixture->IsSensor() != c.isTrigger) {
            s->fixture->SetSensor(c.isTrigger);
            s->fixture->Refilter();  // a trigger has no Box2D contacts, a solid box has
        }
    }
}

void PhysicsWorld::BuildFixture(BodyEntry& e, ColliderSlot& s) {
    // The box is stored before small extents are raised; otherwise a very thin box would differ
    // from LocalBoxOf at every step and be rebuilt each time.
    s.built = LocalBoxOf(*e.object, *s.collider);
    b2PolygonShape shape;
    shape.SetAsBox(std::max(s.built.half.x, kMinHalf), std::max(s.built.half.y, kMinHalf),
                   ToB2(s.built.center), 0);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;  // scaled to the body's mass afterwards
    def.friction = 0.4f;
    def.isSensor = s.collider->isTrigger;
    // SlotOf reads this pointer back, so the slot must outlive the fixture.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&s);
    s.fixture = e.body->CreateFixture(&def);
    e.massSet = false;
}

void PhysicsWorld::DropFixture(BodyEntry& e, ColliderSlot& s) {
    if (!s.fixture) return;
    DestroyFixture(e, s);
    contacts_.Forget(s.id);
}

void PhysicsWorld::DestroyFixture(BodyEntry& e, ColliderSlot& s) {
    e.body->DestroyFixture(s.fixture);
    s.fixture = nullptr;
    e.massSet = false;
}

void PhysicsWorld::SyncLayer(BodyEntry& e) {
    if (e.object->layer == e.layer) return;
    // Existing contacts were filtered with the old layer, so they are flagged for another check
    // after the change.
    e.layer = e.object->layer;
    Refilter(e);
}

void PhysicsWorld::Refilter(BodyEntry& e) {
    for (auto& s : e.colliders)
        if (s->fixture) s->fixture->Refilter();
}

void PhysicsWorld::SyncMotion(BodyEntry& e) {
    Rigidbody2D* rb = e.rigidbody;
    if (!rb) return;
    e.body->SetGravityScale(rb->gravityScale);
    if (e.body->IsFixedRotation() != rb->freezeRotation) {
        e.body->SetFixedRotation(rb->freezeRotation);
        // Changing fixed rotation makes Box2D recompute the mass from density.
        e.massSet = false;
    }
    if (rb->velocitySet_) {
        e.body->SetLinearVelocity(ToB2(rb->velocity_));
        rb->velocitySet_ = false;
    }
    if (!e.massSet) ApplyMass(e);
}

void PhysicsWorld::ApplyMass(BodyEntry& e) {
    // Set even when there is nothing to apply, so the work is not tried again until a change
    // clears the flag.
    e.massSet = true;
    if (e.body->GetType() != b2_dynamicBody || e.rigidbody->mass <= 0) return;
    // Starts from the mass that density 1 gives, which is the area. A 2 by 3 box has 6, so a
    // wanted mass of 3 gives k = 0.5 and halves the inertia too.
    e.body->ResetMassData();
    b2MassData md;
    e.body->GetMassData(&md);
    // Guards the division below against a body without mass.
    if (md.mass <= 0) return;
    const float k = e.rigidbody->mass / md.mass;
    md.mass = e.rigidbody->mass;
    md.I *= k;
    e.body->SetMassData(&md);
}

void PhysicsWorld::WriteBack(BodyEntry& e) {
    if (!e.body || e.body->GetType() == b2_staticBody) return;
    // Done before the early return below, as the velocity can change while the position does not.
    if (Rigidbody2D* rb = e.rigidbody) rb->velocity_ = FromB2(e.body->GetLinearVelocity());
    const b2Vec2 p = e.body->GetPosition();
    const float a = e.body->GetAngle();
    // A body the solver left alone must not overwrite its object.
    if (p == e.bodyPosition && a == e.bodyAngle) return;
    GameObject& go = *e.object;
    go.SetPosition({p.x, p.y, go.position().z});
    // Skipped for a pure move, which spares the object's angle a lossy trip through radians.
    if (a != e.bodyAngle) go.SetRotation(a * kDegrees);
    e.bodyPosition = p;
    e.bodyAngle = a;
    // Read back from the object rather than copied from the body, so rounding on the way does not
    // look like a move by the game at the next sync.
    e.objectPosition = go.position().xy();
    e.objectRotation = go.rotation();
}

void PhysicsWorld::DropBody(BodyEntry& e) {
    if (!e.body) return;
    for (auto& s : e.colliders) {
        if (s->fixture) contacts_.Forget(s->id);
        // Destroying the body destroys its fixtures, so the slots only need their pointers
        // cleared.
        s->fixture = nullptr;
    }
    world_.DestroyBody(e.body);
    e.body = nullptr;
}

void PhysicsWorld::Report(const std::vector<ContactBegin>& begins) {
    for (const ContactBegin& b : begins) {
        // The object of the collider with the lower id is told first. Tell looks up both handles,
        // so objects removed by earlier handlers are skipped.
        Tell(b.a, b.b, b.kind);
        Tell(b.b, b.a, b.kind);
    }
}

// ---- queries and settings ----

Physics2D::RaycastHit2D PhysicsWorld::Linecast(Vec2 from, Vec2 to, LayerMask mask) const {
    Physics2D::RaycastHit2D best;
    // Fractions lie between 0 and 1, so the first hit beats this value.
    float bestT = 2;
    for (const auto& e : entries_) {
        if (!TakesPart(*e) || !mask.Has(e->object->layer)) continue;
        for (const auto& s : e->colliders) {
            if (!s->collider->enabled) continue;
            auto t = SegmentHit(WorldBoxOf(*e->object, *s->collider), from, to);
            // On a tie the collider found first stays, which follows registration order.
            if (!t || *t >= bestT) continue;
            bestT = *t;
            best = {e->object, s->collider, from + (to - from) * *t, *t};
        }
    }
    return best;
}

std::vector<Physics2D::ColliderBox> PhysicsWorld::Colliders() const {
    std::vector<Physics2D::ColliderBox> out;
    for (const auto& e : entries_) {
        if (!TakesPart(*e)) continue;
        for (const auto& s : e->colliders) {
            if (!s->collider->enabled) continue;
            const OrientedBox box = WorldBoxOf(*e->object, *s->collider);
            out.push_back(
                {e->object, box.center, box.half * 2, box.rotation, s->collider->isTrigger});
        }
    }
    return out;
}

void PhysicsWorld::SetIgnore(int a, int b, bool ignore) {
    // Colliding is the opposite of ignored, so unequal values mean the pair is already in the
    // wanted state and no contact needs another check.
    if (layers_.Collides(a, b) != ignore) return;
    layers_.SetIgnore(a, b, ignore);
    // Box2D drops or makes the affected contacts at its next step.
    for (auto& e : entries_)
        if (e->layer == a || e->layer == b) Refilter(*e);
}

Vec2 PhysicsWorld::gravity() const {
    return FromB2(world_.GetGravity());
}
void PhysicsWorld::SetGravity(Vec2 g) {
    world_.SetGravity(ToB2(g));
}

}  // namespace engine
