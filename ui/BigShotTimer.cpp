/*
 * Each frame copies the player's remaining big-shot time into the label and picks its alpha. The
 * period itself is only read here, never counted down.
 */
#include "ui/BigShotTimer.h"

#include <cmath>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Registry.h"
#include "engine/gfx/Text.h"
#include "player/PlayerController.h"

GRUMBO_COMPONENT(BigShotTimer);

namespace {

constexpr float kBlinkHz = 4;

}  // namespace

void BigShotTimer::Fields(engine::FieldVisitor& v) {
    v.Field("blinkBelow", blinkBelow);
}

void BigShotTimer::Start() {
    if (auto* label = GetComponent<engine::Text>()) label->color.a = 0;
}

std::string BigShotTimer::Label(float secondsLeft) {
    // Rounding up keeps a started second on show: 2.1 gives "03", and "00" appears only once
    // nothing is left.
    const int whole = static_cast<int>(std::ceil(std::max(secondsLeft, 0.f)));
    return "BIG SPRAY " + std::string(whole < 10 ? "0" : "") + std::to_string(whole);
}

void BigShotTimer::Update() {
    auto* label = GetComponent<engine::Text>();
    if (!label) return;
    const PlayerController* player = PlayerController::instance.get();
    if (!player || !player->bigShot || player->isDead || player->isWinner) {
        label->color.a = 0;
        return;
    }
    label->SetText(Label(player->timerBigShot));
    // Four cycles a second, each lit for 0.125 s and then dark for 0.125 s, taken from game time.
    const bool blinkOff = player->timerBigShot < blinkBelow &&
                          std::fmod(engine::Time::time() * kBlinkHz, 1.f) >= 0.5f;
    label->color.a = blinkOff ? 0 : 1;
}
