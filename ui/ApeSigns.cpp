/*
 * Turns the ape's state into a fading flash on its sprite and a blinking sign. Each update looks
 * up the ape on the same object and does nothing without one. The flash starts when the step-up
 * state switches on, so it needs the value kept from the previous update; the sign follows the
 * current state alone.
 */
#include "ui/ApeSigns.h"

#include <algorithm>
#include <cmath>

#include "ape/KingGrumboController.h"
#include "engine/core/Clock.h"
#include "engine/core/Registry.h"

GRUMBO_COMPONENT(ApeSigns);

namespace {

constexpr int kLowPose = 3;
constexpr int kLowestPose = 4;

}  // namespace

void ApeSigns::Fields(engine::FieldVisitor& v) {
    v.Field("warning", warning);
    v.Field("flashSeconds", flashSeconds);
    v.Field("blinkSeconds", blinkSeconds);
}

void ApeSigns::Start() {
    if (warning) warning->color.a = 0;
}

void ApeSigns::Update() {
    auto* ape = GetComponent<KingGrumboController>();
    if (!ape) return;
    Flash(*ape);
    Warn(*ape);
}

bool ApeSigns::Warns(const KingGrumboController& ape) {
    return (ape.spriteCurr == kLowPose || ape.spriteCurr == kLowestPose) && !ape.finalAnim &&
           !ape.runAway;
}

void ApeSigns::Flash(KingGrumboController& ape) {
    // Every accepted hit starts a step up; a refused one leaves the ape as it was.
    if (ape.inStepUpProcess && !wasStepping_) flashLeft_ = flashSeconds;
    wasStepping_ = ape.inStepUpProcess;
    // The frame's time comes off even in the frame that starts the flash: with 0.18 s and a 0.06 s
    // frame the first value shown is 0.12 / 0.18, about 0.67.
    flashLeft_ = std::max(0.f, flashLeft_ - engine::Time::deltaTime());
    if (auto* body = GetComponent<engine::SpriteRenderer>())
        body->flash = flashSeconds > 0 ? flashLeft_ / flashSeconds : 0;
}

void ApeSigns::Warn(const KingGrumboController& ape) {
    if (!warning) return;
    if (!Warns(ape)) {
        // Restarting the cycle makes the next warning begin with the sign on.
        blink_ = 0;
        warning->color.a = 0;
        return;
    }
    // The floor of 0.01 keeps fmod from dividing by zero.
    blink_ = std::fmod(blink_ + engine::Time::deltaTime(), std::max(blinkSeconds, 0.01f));
    // With 0.4 s the sign is on for 0.24 s and off for 0.16 s.
    warning->color.a = blink_ < blinkSeconds * 0.6f ? 1.f : 0.f;
}
