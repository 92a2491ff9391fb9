/*
 * Turns a hit into a sprite flash, a rising label and a pixel burst. The static calls go to the
 * scene's instance, which starts timed entries in flashes_ and state_; Update then ages those
 * entries and writes the result to the sprites and labels. state_ runs parallel to popups, so one
 * index names a label and its timing.
 */
#include "ui/HitFeedback.h"

#include <algorithm>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/gfx/Camera.h"
#include "rules/ScoreManager.h"
#include "ui/HitEffects.h"

GRUMBO_COMPONENT(HitFeedback);

namespace {

constexpr float kFieldHalfHeight = 4;  // the play field's half height in units
constexpr float kPopupLift = 0.35f;    // a pop-up starts this far above the hit object

}  // namespace

void HitFeedback::Fields(engine::FieldVisitor& v) {
    v.Field("popups", popups);
    v.Field("popupSeconds", popupSeconds);
    v.Field("popupRise", popupRise);
    v.Field("flashSeconds", flashSeconds);
    v.Field("burstKinds", burstKinds);
    v.Field("burstColours", burstColours);
    v.Field("burstPixels", burstPixels);
}

void HitFeedback::Awake() {
    ClaimInstance(this);
}

void HitFeedback::Start() {
    state_.assign(popups.size(), {});
    for (auto& label : popups)
        if (label) label->color.a = 0;
}

void HitFeedback::Hit(engine::GameObject& target, int points) {
    if (HitFeedback* f = instance.get()) f->Show(target, points);
}

void HitFeedback::Pop(engine::Vec3 world, int points) {
    if (HitFeedback* f = instance.get()) f->ShowPoints(world, points);
}

// The caller notes the score, pays, then calls this: 1400 before and 1500 now shows "+100". With
// no gain the sprite still flashes, but no label or burst appears.
void HitFeedback::ShowPaid(engine::GameObject& target, int32_t scoreBefore) {
    Hit(target, ScoreManager::score - scoreBefore);
}

// Scales the offset from the camera so that the view's half height becomes 4 units: at
// orthographicSize 8 the factor is 0.5, and a point 6 units right of the camera lands at x = 3.
// Without a camera of positive size the world position is returned as it is, which also avoids
// dividing by zero.
engine::Vec2 HitFeedback::FieldPosition(engine::Vec3 world) {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam || !(cam->orthographicSize > 0)) return world.xy();
    const engine::Vec2 at = cam->gameObject().position().xy();
    const float k = kFieldHalfHeight / cam->orthographicSize;
    return {(world.x - at.x) * k, (world.y - at.y) * k};
}

void HitFeedback::Show(engine::GameObject& target, int points) {
    if (auto* sprite = target.GetComponent<engine::SpriteRenderer>()) {
        sprite->flash = 1;
        // A sprite hit again while flashing gets a second entry. The newer one is stepped later in
        // the list, so its brighter value is the one that stays.
        flashes_.push_back({sprite, flashSeconds});
    }
    ShowPoints(target.position(), points);
    if (points > 0) HitEffects::Burst(target.position(), KindColour(target.name), burstPixels);
}

engine::Color HitFeedback::KindColour(const std::string& name) const {
    // A kind counts only if its whole colour triple is present: with two kinds and five floats,
    // the second kind falls through to white.
    for (size_t i = 0; i < burstKinds.size() && 3 * i + 2 < burstColours.size(); ++i)
        if (burstKinds[i] == name)
            return {burstColours[3 * i], burstColours[3 * i + 1], burstColours[3 * i + 2], 1};
    return {1, 1, 1, 1};
}

void HitFeedback::ShowPoints(engine::Vec3 world, int points) {
    if (points <= 0 || popups.empty()) return;
    state_.resize(popups.size());
    // Labels are taken in turn even if still rising: with four labels, a fifth pop-up restarts the
    // first.
    const size_t i = next_++ % popups.size();
    engine::Text* label = popups[i].get();
    if (!label) return;
    const engine::Vec2 at = FieldPosition(world);
    state_[i] = {{at.x, at.y + kPopupLift}, 0};
    std::string text = std::to_string(points);
    text.insert(text.begin(), '+');
    label->SetText(std::move(text));
    label->color.a = 1;
    label->gameObject().SetPosition({state_[i].from.x, state_[i].from.y, 0});
}

void HitFeedback::Update() {
    const float dt = engine::Time::deltaTime();
    StepFlashes(dt);
    StepPopups(dt);
}

void HitFeedback::StepFlashes(float dt) {
    for (Flash& f : flashes_) {
        f.left -= dt;
        // Falls evenly from 1 to 0: 0.075 s left of 0.15 gives 0.5. The clamped 0 is written
        // before the entry is erased below, so no sprite keeps a leftover flash.
        if (f.sprite) f.sprite->flash = flashSeconds > 0 ? std::max(f.left, 0.f) / flashSeconds : 0;
    }
    std::erase_if(flashes_, [](const Flash& f) { return f.left <= 0 || !f.sprite; });
}

void HitFeedback::StepPopups(float dt) {
    for (size_t i = 0; i < state_.size() && i < popups.size(); ++i) {
        Popup& p = state_[i];
        engine::Text* label = popups[i].get();
        if (p.age < 0 || !label) continue;
        p.age += dt;
        // The share of the life that has passed: at 0.64 s of 0.8, t is 0.8, so the label has
        // risen 0.4 of its 0.5 units and its alpha is 0.5. A life of 0 ends on the first step.
        const float t = popupSeconds > 0 ? std::min(p.age / popupSeconds, 1.f) : 1.f;
        label->gameObject().SetPosition({p.from.x, p.from.y + popupRise * t, 0});
        label->color.a = t < 0.6f ? 1 : (1 - t) / 0.4f;  // holds, then fades out
        if (t >= 1) {
            p.age = -1;
            label->color.a = 0;
        }
    }
}
