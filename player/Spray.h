#pragma once
#include <span>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

/// What a spray stage does besides its trigger and speed change.
enum class StageExtra { None, ColliderOff, ColliderOffFirst, LogDone };

/// One animation stage of a spray: once its timer has run below 0, its trigger is set, its
/// latch is closed and the speed changes; it fires once.
struct SprayStage {
    const char* field;  // the timer's field name in scenes and templates
    float* timer;
    bool* lock;
    const char* trigger;
    float speedChange;
    StageExtra extra;
};

/// A spray shot: it rises straight up from where it was created, slowing down in stages,
/// and ends either at its end height (removed at once) or on its first trigger contact
/// with anything (a short ending animation, then removed). What it touches recognises it
/// by its tag and reacts itself.
class Spray : public engine::Component {
public:
    float speed = 0;                   // rising speed, units per second
    float startPosY = 0;               // y at start
    float endPosY = 0;                 // removed once it would reach this height
    engine::Animator* anim = nullptr;  // on this object, fetched at start
    bool inDestroyPos = false;         // the end height was reached
    bool inCol = false;                // a contact has begun

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::GameObject& other) override;
    /// `speed` and every stage's timer.
    void Fields(engine::FieldVisitor& v) override;

    /// The per-frame stage step: counts every timer down, then fires the due stages.
    void changeAnim();
    engine::Routine DestroyBullet();
    /// The ending animation after a contact.
    virtual engine::Routine AnimDestroyBullet() = 0;

protected:
    /// `reach`: how far above its start the spray is removed.
    explicit Spray(float reach) : reach_(reach) {}
    virtual std::span<const SprayStage> Stages() const = 0;
    void SetTrigger(const char* name);
    void DisableCollider();

private:
    float reach_;
};
