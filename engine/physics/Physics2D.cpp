/*
 * Passes the game's physics calls to the current physics world, looked up afresh each time, and
 * gives a neutral result when there is none. Layer names are looked up in the engine's data
 * instead.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace engine::Physics2D {

namespace {
PhysicsWorld* World() {
    PhysicsSystem* s = PhysicsSystem::Current();
    return s ? &s->world() : nullptr;
}
}  // namespace

RaycastHit2D Linecast(Vec2 from, Vec2 to, LayerMask mask) {
    PhysicsWorld* w = World();
    return w ? w->Linecast(from, to, mask) : RaycastHit2D{};
}

void IgnoreLayerCollision(int a, int b, bool ignore) {
    // The matrix masks layer numbers to five bits, so without this check layer 32 would act on
    // layer 0.
    if (!LayerMatrix::Valid(a) || !LayerMatrix::Valid(b)) {
        Log::Write("IgnoreLayerCollision: no layer pair " + std::to_string(a) + ", " +
                   std::to_string(b));
        return;
    }
    if (PhysicsWorld* w = World()) w->SetIgnore(a, b, ignore);
}

bool GetIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* w = World();
    // With no physics or an invalid layer the pair reads as not ignored.
    return w && LayerMatrix::Valid(a) && LayerMatrix::Valid(b) && !w->layers().Collides(a, b);
}

int NameToLayer(const std::string& name) {
    return Engine::Get().data.Layer(name);
}

const std::string& LayerToName(int layer) {
    return Engine::Get().data.LayerName(layer);
}

LayerMask GetMask(std::initializer_list<std::string> names) {
    LayerMask mask;
    for (const std::string& name : names) {
        const int layer = NameToLayer(name);
        // Shifting by a negative number is undefined, so an unknown name must be skipped before
        // the shift.
        if (layer < 0) {
            Log::Write("GetMask: no layer '" + name + "'");
            continue;
        }
        // Layers 1 and 3 give 2 | 8 = 10.
        mask.bits |= 1u << layer;
    }
    return mask;
}

Vec2 gravity() {
    PhysicsWorld* w = World();
    return w ? w->gravity() : Vec2{0, -9.81f};
}

void SetGravity(Vec2 g) {
    if (PhysicsWorld* w = World()) w->SetGravity(g);
}

std::vector<ColliderBox> Colliders() {
    PhysicsWorld* w = World();
    return w ? w->Colliders() : std::vector<ColliderBox>{};
}

}  // namespace engine::Physics2D
