/*
 * Polls the ape once a frame and turns its state into picture effects. A contact only records
 * where the spray was; when Update next sees a step up begin, it sets the flash and shake timers
 * and bursts pixels at that point. The timers run down by frame time, while the blinking sign
 * follows the ape's current state.
 */
#include "ui/ApeSigns.h"

#include <algorithm>
#include <cmath>

#include "ape/KingGrumboController.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "ui/HitEffects.h"

GRUMBO_COMPONENT(ApeSigns);

namespace {

constexpr int kLowPose = 3;
constexpr int kLowestPose = 4;
constexpr float kShakeUnits = 2.f / 32;  // two art pixels

}  // namespace

void ApeSigns::Fields(engine::FieldVisitor& v) {
    v.Field("warning", warning);
    v.Field("flashSeconds", flashSeconds);
    v.Field("blinkSeconds", blinkSeconds);
    v.Field("shakeSeconds", shakeSeconds);
    v.Field("puffColour", puffColour);
    v.Field("puffPixels", puffPixels);
}

void ApeSigns::Start() {
    if (warning) warning->color.a = 0;
}

void ApeSigns::Update() {
    auto* ape = GetComponent<KingGrumboController>();
    if (!ape) return;
    // Flash comes before Shake so that a new hit already shakes the picture in the same frame.
    Flash(*ape);
    Warn(*ape);
    Shake(engine::Time::deltaTime());
}

void ApeSigns::OnTriggerEnter2D(engine::GameObject& other) {
    if (other.tag == "Bullet" || other.tag == "BigBullet") sprayAt_ = other.position();
}

bool ApeSigns::Warns(const KingGrumboController& ape) {
    return (ape.spriteCurr == kLowPose || ape.spriteCurr == kLowestPose) && !ape.finalAnim &&
           !ape.runAway;
}

void ApeSigns::Flash(KingGrumboController& ape) {
    // Every accepted hit starts a step up; a refused one leaves the ape as it was.
    if (ape.inStepUpProcess && !wasStepping_) {
        flashLeft_ = flashSeconds;
        HitEffects::Burst(sprayAt_, puffColour, puffPixels);
        if (!HitEffects::ReducedMotion()) shakeLeft_ = shakeSeconds;
    }
    // Keeping the last state makes one step up count once, however many frames it lasts.
    wasStepping_ = ape.inStepUpProcess;
    flashLeft_ = std::max(0.f, flashLeft_ - engine::Time::deltaTime());
    if (auto* body = GetComponent<engine::SpriteRenderer>())
        body->flash = flashSeconds > 0 ? flashLeft_ / flashSeconds : 0;
}

void ApeSigns::Shake(float dt) {
    auto* body = GetComponent<engine::SpriteRenderer>();
    if (!body) return;
    shakeLeft_ = std::max(0.f, shakeLeft_ - dt);
    // Two art pixels to one side, then the other, a frame each, while it lasts.
    const float side = shakeFrame_++ % 2 == 0 ? 1.f : -1.f;
    // The zero written after the time runs out puts the picture back in place.
    body->shake = {shakeLeft_ > 0 ? side * kShakeUnits : 0, 0};
}

void ApeSigns::Warn(const KingGrumboController& ape) {
    if (!warning) return;
    if (!Warns(ape)) {
        blink_ = 0;
        warning->color.a = 0;
        return;
    }
    // The 0.01 floor keeps fmod from a zero divisor. With blinkSeconds at 0.4 the sign is lit for
    // 0.24 s, then dark for 0.16 s.
    blink_ = std::fmod(blink_ + engine::Time::deltaTime(), std::max(blinkSeconds, 0.01f));
    warning->color.a = blink_ < blinkSeconds * 0.6f ? 1.f : 0.f;
}
