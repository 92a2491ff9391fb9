#include "ape/Coconut.h"

#include "ape/KingGrumboController.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "player/Slide.h"
#include "rules/ScoreManager.h"
#include "rules/TotalSpawner.h"

GRUMBO_COMPONENT(Coconut);

using engine::Routine;
using engine::Wait;

namespace {

constexpr float kAboveApe = 0.5f;      // the approach ends this far above the ape
constexpr float kApproachRate = 2;     // progress per second: the approach takes 0.5 s
constexpr float kFlightDelay = 0.02f;  // between the approach and the first segment
constexpr float kFall = 0.55f;         // downward part of every segment
// Sideways part of a segment (minus the drawn value): the left spawner's coconuts lean
// toward the middle of the field, the right one's fall nearly straight.
constexpr float kDriftLowLeft = -0.3125f;
constexpr float kDriftLowRight = -0.095f;
constexpr float kDriftHigh = 0.095f;
constexpr float kSpinWait = 0.1f;
constexpr int kSpinStep = 10;   // degrees the spin step grows by
constexpr int kSpinWrap = 360;  // ... until it starts again from 0

}  // namespace

void Coconut::Start() {
    startPos = gameObject().position().xy();
    StartRoutine(GoDown());
    const float low = rightCoconut ? kDriftLowRight : kDriftLowLeft;
    dir = {engine::Random::Range(low, kDriftHigh), kFall};
    engine::Engine::Get()
        .trace.Begin("coconut")
        .Int("id", gameObject().handle().index)
        .Str("what", "spawn")
        .Str("side", rightCoconut ? "right" : "left")
        .Num("dir", dir.x);
}

void Coconut::Update() {
    TotalSpawner* spawner = TotalSpawner::instance.get();
    if (!spawner || !spawner->unEnable) return;
    engine::Engine::Get()
        .trace.Begin("coconut")
        .Int("id", gameObject().handle().index)
        .Str("what", "removed")
        .Str("why", "switch");
    engine::Destroy(gameObject());
}

void Coconut::OnTriggerEnter2D(engine::GameObject& other) {
    if (other.tag != "Player") return;
    headShot = true;
    Report("head");
}

void Coconut::Report(const char* what) {
    engine::Engine::Get()
        .trace.Begin("coconut")
        .Int("id", gameObject().handle().index)
        .Str("what", what);
}

Routine Coconut::GoDown() {
    KingGrumboController* ape = KingGrumboController::instance.get();
    const float y = ape ? ape->CurrPosY() + kAboveApe : startPos.y;
    co_await Slide(&gameObject(), startPos, {startPos.x, y}, kApproachRate);
    co_await Wait{kFlightDelay};
    StartRoutine(Through());
    StartRoutine(Rotation());
}

Routine Coconut::Through() {
    const float rate = ScoreManager::throughCoconutSpeed;
    startPos = gameObject().position().xy();
    engine::Engine::Get()
        .trace.Begin("coconut")
        .Int("id", gameObject().handle().index)
        .Str("what", "fly")
        .Num("rate", rate);
    co_await Slide(&gameObject(), startPos, startPos - dir, rate);
    if (!headShot) StartAfresh(&Coconut::Through);
}

Routine Coconut::Rotation() {
    co_await Wait{kSpinWait};
    angle -= kSpinStep;
    if (angle == -kSpinWrap) angle = 0;
    gameObject().SetRotation(gameObject().rotation() + static_cast<float>(angle));
    StartAfresh(&Coconut::Rotation);
}
