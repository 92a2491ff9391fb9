#pragma once
#include <array>

#include "player/Spray.h"

/// The big spray of the big-shot period: rises 6.0 at most, slows by 3.5 in all from the
/// template's speed over its first 0.75 s, and flickers through eighteen stages.
class BigBulletController : public Spray {
public:
    // Seconds until each stage; counted down every frame.
    float timeTrigger1 = 0.05f, timeTrigger2 = 0.15f, timeTrigger3 = 0.25f, timeTrigger4 = 0.35f,
          timeTrigger4b = 0.45f, timeTrigger4c = 0.555f, timeTrigger5 = 0.65f, timeTrigger6 = 0.75f,
          timeTrigger7 = 0.85f, timeTrigger8 = 0.9f, timeTrigger9 = 0.92f, timeTrigger10 = 1.0f,
          timeTrigger11 = 1.02f, timeTrigger12 = 1.1f, timeTrigger13 = 1.15f, timeTrigger14 = 1.18f,
          timeTrigger15 = 1.22f, timeTrigger16 = 1.31f;
    // Latches: the stage has fired.
    bool lockTrigger1 = false, lockTrigger2 = false, lockTrigger3 = false, lockTrigger4 = false,
         lockTrigger4b = false, lockTrigger4c = false, lockTrigger5 = false, lockTrigger6 = false,
         lockTrigger7 = false, lockTrigger8 = false, lockTrigger9 = false, lockTrigger10 = false,
         lockTrigger11 = false, lockTrigger12 = false, lockTrigger13 = false, lockTrigger14 = false,
         lockTrigger15 = false, lockTrigger16 = false;

    BigBulletController();
    engine::Routine AnimDestroyBullet() override;

private:
    std::span<const SprayStage> Stages() const override { return stages_; }
    const std::array<SprayStage, 18> stages_;
};
