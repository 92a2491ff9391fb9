/*
 * Moves a falling sting and takes it out of the scene. Drop creates it at the flyer and notes the
 * flyer's id, Start draws the drift side, and Update moves it by the frame time. Player contact
 * and the spawn switch both end in Remove, while a clean-up zone reports through RemovedByZone.
 */
#include "enemies/BulletEnermy.h"

#include <cmath>
#include <numbers>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "rules/TotalSpawner.h"

GRUMBO_COMPONENT(BulletEnermy);

void BulletEnermy::Fields(engine::FieldVisitor& v) {
    v.Field("speed", speed);
}

void BulletEnermy::Drop(const engine::TemplateRef& sting, const engine::GameObject& flyer) {
    engine::GameObject* made = engine::Instantiate(sting, flyer.position(), 0);
    if (auto* s = made ? made->GetComponent<BulletEnermy>() : nullptr) s->droppedBy = flyer.id();
}

void BulletEnermy::Start() {
    random = engine::Random::Range(0, 1);
    Report("spawn", nullptr);
}

void BulletEnermy::Update() {
    if (TotalSpawner::OnInScene()) Remove("switch");
    const float m = engine::Random::Range(0.f, kMaxDrift);
    const float dt = engine::Time::deltaTime();
    const float side = random == 0 ? 1.f : -1.f;
    // With speed 1, a 0.02 s frame, m = 2 and side 1, the step is 0.04 across and 0.06 down.
    const engine::Vec2 step{side * m * speed * dt, -kFall * speed * dt};
    // Along its own axes (a sting is made without rotation, so usually the world's).
    engine::GameObject& go = gameObject();
    const float turn = go.rotation() * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(turn), s = std::sin(turn);
    const engine::Vec3 p = go.position();
    go.SetPosition({p.x + step.x * c - step.y * s, p.y + step.x * s + step.y * c, p.z});
}

void BulletEnermy::OnTriggerEnter2D(engine::GameObject& other) {
    if (other.tag == "Player") Remove("player");
}

void BulletEnermy::Remove(const char* why) {
    // The switch and a player contact can both arrive here; the flag keeps them to one report and
    // one Destroy.
    if (gone_) return;
    gone_ = true;
    Report("removed", why);
    engine::Destroy(gameObject());
}

void BulletEnermy::Report(const char* what, const char* why) const {
    const engine::Vec3 at = gameObject().position();
    engine::Trace::Event e = engine::TraceEvent("sting");
    e.Int("id", static_cast<int64_t>(gameObject().id())).Str("what", what);
    // A null reason marks the spawn report, which names the flyer and the drift side instead.
    if (why) {
        e.Str("why", why).Num("x", at.x).Num("y", at.y);
    } else {
        e.Int("by", static_cast<int64_t>(droppedBy))
            .Num("x", at.x)
            .Num("y", at.y)
            .Int("side", random);
    }
}
