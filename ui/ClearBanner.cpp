/*
 * Starts a timer when the player's winning flag turns on and derives the label's alpha and font
 * size from it until the time is up. The flag's previous value is kept, so a win that lasts does
 * not restart the banner.
 */
#include "ui/ClearBanner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Registry.h"
#include "engine/gfx/Text.h"
#include "player/PlayerController.h"

GRUMBO_COMPONENT(ClearBanner);

void ClearBanner::Fields(engine::FieldVisitor& v) {
    v.Field("showSeconds", showSeconds);
    v.Field("popSeconds", popSeconds);
    v.Field("popScale", popScale);
}

void ClearBanner::Start() {
    // The base size has to be read before Show, which overwrites the font size.
    if (auto* label = GetComponent<engine::Text>()) fontSize_ = label->fontSize;
    Show(0, 1);
}

void ClearBanner::Update() {
    const PlayerController* player = PlayerController::instance.get();
    const bool won = player && player->isWinner;
    if (won && !wasWon_) shown_ = 0;
    wasWon_ = won;
    if (shown_ < 0) return;
    shown_ += engine::Time::deltaTime();
    if (shown_ >= showSeconds) {
        shown_ = -1;
        Show(0, 1);
        return;
    }
    const float t = popSeconds > 0 ? std::min(shown_ / popSeconds, 1.f) : 1.f;
    // Shrinks evenly from popScale to 1: with 1.6, halfway through the pop the scale is 1.3.
    Show(1, popScale + (1 - popScale) * t);
}

void ClearBanner::Show(float alpha, float scale) {
    auto* label = GetComponent<engine::Text>();
    if (!label) return;
    label->color.a = alpha;
    label->fontSize = std::round(fontSize_ * scale);  // whole font pixels keep it crisp
}
