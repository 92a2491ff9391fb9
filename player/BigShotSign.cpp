#include "player/BigShotSign.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "player/PlayerController.h"

GRUMBO_COMPONENT(BigShotSign);

namespace {
constexpr float kBlinkFrom = 3;       // seconds left when the badge starts to blink
constexpr float kBlinkPeriod = 0.4f;  // half of it shown, half hidden
}  // namespace

void BigShotSign::Start() {
    badge_ = GetComponent<engine::SpriteRenderer>();
}

void BigShotSign::Update() {
    if (!badge_) return;
    const PlayerController* p = PlayerController::instance.get();
    const float left = p ? p->timerBigShot : 0;
    const bool blinkOff = left < kBlinkFrom && std::fmod(left, kBlinkPeriod) < kBlinkPeriod / 2;
    badge_->enabled = p && p->bigShot && !blinkOff;
}
