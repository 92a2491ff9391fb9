#pragma once
#include <array>

#include "player/Spray.h"

/// The small spray: rises 3.75 at most, from 6 units per second down to rest in nine
/// stages, and comes to rest below its end height with its collider off.
class Bullet : public Spray {
public:
    // Seconds until each stage; counted down every frame.
    float timeTrigger1 = 0.05f, timeTrigger2 = 0.1f, timeTrigger3 = 0.15f, timeTrigger4 = 0.2f,
          timeTrigger4b = 0.3f, timeTrigger4c = 0.35f, timeTrigger5 = 0.6f, timeTrigger6 = 0.65f,
          timeTrigger7 = 0.79f;
    // Latches: the stage has fired.
    bool lockTrigger1 = false, lockTrigger2 = false, lockTrigger3 = false, lockTrigger4 = false,
         lockTrigger4b = false, lockTrigger4c = false, lockTrigger5 = false, lockTrigger6 = false,
         lockTrigger7 = false;

    Bullet();
    engine::Routine AnimDestroyBullet() override;

private:
    std::span<const SprayStage> Stages() const override { return stages_; }
    const std::array<SprayStage, 9> stages_;
};
