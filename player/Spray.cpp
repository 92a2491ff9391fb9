/*
 * Drives a spray upward through the stage table its subclass supplies, until it hits something or
 * reaches its end height. Update fires due stages before moving, so a speed change already counts
 * in that frame. A hit sets inCol, which halts both, and hands over to the subclass's
 * AnimDestroyBullet.
 */
#include "player/Spray.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"

void Spray::Fields(engine::FieldVisitor& v) {
    v.Field("speed", speed);
    for (const SprayStage& stage : Stages()) v.Field(stage.field, *stage.timer);
}

void Spray::Start() {
    anim = GetComponent<engine::Animator>();
    startPosY = gameObject().position().y;
    endPosY = startPosY + reach_;
    inDestroyPos = false;
}

void Spray::Update() {
    if (inDestroyPos || inCol) return;
    changeAnim();
    const engine::Vec3 p = gameObject().position();
    const float y = p.y + speed * engine::Time::deltaTime();
    if (y < endPosY) {
        gameObject().SetPosition({p.x, y, 0});
    } else {
        StartRoutine(DestroyBullet());
        inDestroyPos = true;
    }
}

void Spray::OnTriggerEnter2D(engine::GameObject& /*other*/) {
    inCol = true;
    StartRoutine(AnimDestroyBullet());
}

void Spray::changeAnim() {
    const float dt = engine::Time::deltaTime();
    // All timers are reduced before any stage fires, so they stay in step.
    for (const SprayStage& s : Stages()) *s.timer -= dt;
    for (const SprayStage& s : Stages()) {
        // The latch makes a stage fire once. Several can fire in one long frame, in table order: a
        // first frame of 0.12 s passes the small spray's default 0.05 and 0.1.
        if (!(*s.timer < 0) || *s.lock) continue;
        if (s.extra == StageExtra::ColliderOffFirst) DisableCollider();
        SetTrigger(s.trigger);
        *s.lock = true;
        speed += s.speedChange;
        if (s.extra == StageExtra::ColliderOff) DisableCollider();
        if (s.extra == StageExtra::LogDone) engine::Log::Write("done");
    }
}

engine::Routine Spray::DestroyBullet() {
    engine::Destroy(gameObject());
    co_await engine::NextFrame{};
}

void Spray::SetTrigger(const char* name) {
    if (anim) anim->SetTrigger(name);
}

void Spray::DisableCollider() {
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->enabled = false;
}
