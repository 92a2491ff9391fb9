/*
 * Works out what the tally pays by comparing the score with that of the previous frame. Update
 * takes the gain, decides whether the time bonus is running, lets the flowers pop, and only then
 * stores the score and writes the caption. The time bonus has precedence over the Perfect caption,
 * which waits until the bonus hold has run out.
 */
#include "ui/TallyCaptions.h"

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/gfx/Image.h"
#include "rules/FlowerManager.h"
#include "rules/ScoreManager.h"
#include "ui/HitFeedback.h"

GRUMBO_COMPONENT(TallyCaptions);

void TallyCaptions::Fields(engine::FieldVisitor& v) {
    v.Field("perfectBelow", perfectBelow);
}

void TallyCaptions::Start() {
    home_ = gameObject().position();
    lastScore_ = ScoreManager::score;
    if (auto* label = GetComponent<engine::Text>()) label->color.a = 0;
}

void TallyCaptions::Update() {
    const int32_t gain = ScoreManager::score - lastScore_;
    if (gain > 0) lastGain_ = gain;
    // A tally asked for again after it paid runs a step that pays nothing of the time: the
    // bonus runs while the score is short of its target, and its last step reaches it.
    const ScoreManager* state = ScoreManager::instance.get();
    // The second case catches the last step, when the score has reached its target: a bonus
    // already running that still gained counts.
    const bool bonusStep =
        state && state->inScoreUp &&
        (ScoreManager::score < state->scoreAddTime || (bonusFrom_ >= 0 && gain > 0));
    // Starts from the previous frame's score so that the first step counts: from 1000 to 1010
    // shows +10.
    if (bonusStep && bonusFrom_ < 0) bonusFrom_ = lastScore_;
    // Must run before lastScore_ is updated, or each flower would pop with 0.
    WatchFlowers();
    lastScore_ = ScoreManager::score;
    if (auto* label = GetComponent<engine::Text>()) Caption(*label, bonusStep);
}

void TallyCaptions::Caption(engine::Text& label, bool bonusStep) {
    if (ShowBonus(label, bonusStep)) return;
    const engine::GameObject* perfect = engine::FindWithTag("Perfect");
    const auto* banner = perfect ? perfect->GetComponent<engine::Image>() : nullptr;
    if (banner && banner->color.a > 0) {
        // The gain is above zero only in the frame that pays, so the remembered one keeps the text
        // steady while the banner shows.
        label.SetText("PERFECT +" + std::to_string(lastGain_));
        const engine::Vec3 at = perfect->position();
        gameObject().SetPosition({at.x, at.y - perfectBelow, 0});
        label.color.a = 1;
        return;
    }
    label.color.a = 0;
}

bool TallyCaptions::ShowBonus(engine::Text& label, bool bonusStep) {
    if (bonusStep) {
        bonusLeft_ = bonusHold;
        label.SetText("TIME BONUS\n+" + std::to_string(ScoreManager::score - bonusFrom_));
        gameObject().SetPosition(home_);
        label.color.a = 1;
        return true;
    }
    bonusFrom_ = -1;
    bonusLeft_ -= engine::Time::deltaTime();
    // While this is true, Caption leaves the last bonus text standing.
    return bonusLeft_ > 0;
}

void TallyCaptions::WatchFlowers() {
    const FlowerManager* garden = FlowerManager::instance.get();
    if (!garden || !garden->inDeleteProcess) return;
    const engine::ObjectRef* flowers[] = {&garden->flower1, &garden->flower2, &garden->flower3,
                                          &garden->flower4, &garden->flower5};
    for (size_t i = 0; i < std::size(flowers); ++i) {
        const engine::GameObject* flower = flowers[i]->get();
        if (flower) {
            flowerAt_[i] = flower->position();
            flowerSeen_[i] = true;
        } else if (flowerSeen_[i]) {  // paid and removed since the last frame
            // Clearing the flag gives one pop for each flower, at the position saved while it
            // still existed.
            flowerSeen_[i] = false;
            HitFeedback::Pop(flowerAt_[i], ScoreManager::score - lastScore_);
        }
    }
}
