#pragma once
// Engine-internal: includes Box2D.
#include <box2d/box2d.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/LayerMatrix.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/internal/Bodies.h"
#include "engine/physics/internal/Contacts.h"

namespace engine {

/// Filters Box2D contacts through the layer matrix, as its own 16-bit filter cannot hold
/// 32 layers, and keeps none for triggers.
class LayerFilter final : public b2ContactFilter {
public:
    explicit LayerFilter(const LayerMatrix& m) : matrix_(m) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    const LayerMatrix& matrix_;
};

/// The Box2D world and the objects that take part in it. Objects keep moving by their
/// transforms; each physics phase hands those to the bodies, steps, hands the solver's
/// moves back, and reports the contacts that began.
class PhysicsWorld {
public:
    explicit PhysicsWorld(const LayerMatrix& layers);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Picks up the colliders and the body of `go` (again, after a component was added).
    void Register(GameObject& go);
    /// `go` is being removed: its body goes and it is never reported again.
    void Remove(GameObject& go);
    /// `go` and its tree may have become inactive: their bodies go at once.
    void DropInactive(GameObject& go);

    /// The physics phase: sync, step by `dt` seconds, write back, report.
    void Step(float dt);

    Physics2D::RaycastHit2D Linecast(Vec2 from, Vec2 to, LayerMask mask) const;
    std::vector<Physics2D::ColliderBox> Colliders() const;

    const LayerMatrix& layers() const { return layers_; }
    void SetIgnore(int a, int b, bool ignore);
    Vec2 gravity() const;
    void SetGravity(Vec2 g);

private:
    BodyEntry* Find(const GameObject& go) const;
    static bool TakesPart(const BodyEntry& e);
    b2BodyType TypeOf(const BodyEntry& e) const;

    void Sync(BodyEntry& e);
    void CreateBody(BodyEntry& e);
    void SyncType(BodyEntry& e);
    void SyncTransform(BodyEntry& e);
    void SyncColliders(BodyEntry& e);
    void SyncLayer(BodyEntry& e);
    void SyncMotion(BodyEntry& e);
    void ApplyMass(BodyEntry& e);
    void BuildFixture(BodyEntry& e, ColliderSlot& s);
    /// The collider is off: the fixture goes and so do its contacts.
    void DropFixture(BodyEntry& e, ColliderSlot& s);
    void DestroyFixture(BodyEntry& e, ColliderSlot& s);
    void DropBody(BodyEntry& e);
    void WriteBack(BodyEntry& e);
    void Refilter(BodyEntry& e);
    static void Report(const std::vector<ContactBegin>& begins);

    LayerMatrix layers_;
    LayerFilter filter_{layers_};
    b2World world_;
    ContactTracker contacts_;
    std::vector<std::unique_ptr<BodyEntry>> entries_;  // registration order
    std::unordered_map<uint64_t, BodyEntry*> byHandle_;
    uint32_t nextId_ = 1;
};

}  // namespace engine
