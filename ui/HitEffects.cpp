/*
 * Animates bursts of pixels and a screen shake, both started by static calls that do nothing
 * without an instance or under reduced motion. Bursts draw on a fixed pool of images; state_ holds
 * the motion of the image at the same index, and a negative age marks one at rest. Update moves
 * both effects on by the frame's time.
 */
#include "ui/HitEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/gfx/Camera.h"
#include "ui/HitFeedback.h"

GRUMBO_COMPONENT(HitEffects);

namespace {

// The golden angle spreads any number of pixels evenly round the circle.
constexpr float kGoldenTurn = 2.39996323f;
// The shake's offsets, a frame each: it jitters round its place rather than drifting.
constexpr engine::Vec2 kShakeSteps[] = {{1, 0}, {-1, 0.5f}, {0.5f, -1}, {-0.5f, 1}};

}  // namespace

void HitEffects::Fields(engine::FieldVisitor& v) {
    v.Field("pixels", pixels);
    v.Field("pixelSeconds", pixelSeconds);
    v.Field("pixelSpeed", pixelSpeed);
    v.Field("gravity", gravity);
}

void HitEffects::Awake() {
    ClaimInstance(this);
}

void HitEffects::Start() {
    state_.assign(pixels.size(), {});
    for (auto& p : pixels)
        if (p) p->color.a = 0;
}

bool HitEffects::ReducedMotion() {
    return engine::GetPref("reducedMotion", 0) == 1;
}

void HitEffects::Burst(engine::Vec3 world, engine::Color c, int count) {
    if (HitEffects* f = instance.get(); f && !ReducedMotion()) f->Throw(world, c, count);
}

void HitEffects::ShakeScreen(float seconds, float units) {
    HitEffects* f = instance.get();
    // A length of zero must not get through, because StepShake divides by it.
    if (!f || ReducedMotion() || seconds <= 0) return;
    // A new shake replaces the one in progress rather than adding to it.
    f->shakeLeft_ = f->shakeSeconds_ = seconds;
    f->shakeUnits_ = units;
}

void HitEffects::Throw(engine::Vec3 world, engine::Color c, int count) {
    if (pixels.empty()) return;
    // Keeps the two lists the same length if the pool has changed since Start.
    state_.resize(pixels.size());
    const engine::Vec2 from = HitFeedback::FieldPosition(world);
    // Turns each burst by a further 0.7 radians, so that successive ones don't repeat the same
    // pattern.
    const float turn = static_cast<float>(fan_++) * 0.7f;
    for (int n = 0; n < count; ++n) {
        // Goes round the pool and carries on where the last burst stopped. When the pool runs
        // short, the images used longest ago are taken back in mid-flight.
        const size_t i = next_++ % pixels.size();
        engine::Image* image = pixels[i].get();
        if (!image) continue;
        const float angle = turn + static_cast<float>(n) * kGoldenTurn;
        // Every other pixel a little slower, so the burst has depth.
        const float speed = pixelSpeed * (n % 2 == 0 ? 1.f : 0.6f);
        // The extra 0.5 lifts the whole burst a little before gravity pulls it down; the final 0
        // is the age, which sets the pixel going.
        state_[i] = {from, {std::cos(angle) * speed, std::sin(angle) * speed + 0.5f}, 0};
        image->color = c;
        image->gameObject().SetPosition({from.x, from.y, 0});
    }
}

void HitEffects::Update() {
    const float dt = engine::Time::deltaTime();
    StepPixels(dt);
    StepShake(dt);
}

void HitEffects::StepPixels(float dt) {
    for (size_t i = 0; i < state_.size() && i < pixels.size(); ++i) {
        Pixel& p = state_[i];
        engine::Image* image = pixels[i].get();
        if (p.age < 0 || !image) continue;
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.at = p.at + engine::Vec2{p.velocity.x * dt, p.velocity.y * dt};
        image->gameObject().SetPosition({p.at.x, p.at.y, 0});
        // A lifetime of zero ends the pixel at its first step instead of dividing by zero.
        const float t = pixelSeconds > 0 ? p.age / pixelSeconds : 1.f;
        // Opaque for the first third of its life, then fading evenly: at two thirds the alpha is
        // 0.5.
        image->color.a = std::clamp(1.5f * (1 - t), 0.f, 1.f);
        if (t >= 1) {
            p.age = -1;
            image->color.a = 0;
        }
    }
}

void HitEffects::StepShake(float dt) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    if (shakeLeft_ <= 0) {
        // Cleared once the time is up, or the camera would keep the last offset.
        cam->shake = {};
        return;
    }
    shakeLeft_ = std::max(0.f, shakeLeft_ - dt);
    // The reach shrinks in line with the time left: a shake of 0.125 units over 0.5 seconds is
    // down to 0.0625 with 0.25 seconds to go.
    const float k = shakeUnits_ * shakeLeft_ / shakeSeconds_;
    const engine::Vec2 step = kShakeSteps[shakeFrame_++ % std::size(kShakeSteps)];
    cam->shake = {step.x * k, step.y * k};
}
