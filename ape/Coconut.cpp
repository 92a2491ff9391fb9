#include "ape/Coconut.h"

#include "ape/KingGrumboController.h"
#include "engine/anim/Movers.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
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

// The keys every "coconut" event starts with; the caller adds its own.
engine::Trace::Event& About(engine::Trace::Event& e, const engine::GameObject& go,
                            const char* what) {
    return e.Int("id", static_cast<int64_t>(go.id())).Str("what", what);
}

}  // namespace

void Coconut::Start() {
    startPos = gameObject().position().xy();
    StartRoutine(GoDown());
    const float low = rightCoconut ? kDriftLowRight : kDriftLowLeft;
    dir = {engine::Random::Range(low, kDriftHigh), kFall};
    engine::Trace::Event e = engine::TraceEvent("coconut");
    About(e, gameObject(), "spawn").Str("side", rightCoconut ? "right" : "left").Num("dir", dir.x);
}

void Coconut::Update() {
    TotalSpawner* spawner = TotalSpawner::instance.get();
    if (!spawner || !spawner->unEnable) return;
    engine::Trace::Event e = engine::TraceEvent("coconut");
    About(e, gameObject(), "removed").Str("why", "switch");
    engine::Destroy(gameObject());
}

void Coconut::OnTriggerEnter2D(engine::GameObject& other) {
    if (other.tag != "Player") return;
    headShot = true;
    engine::Trace::Event e = engine::TraceEvent("coconut");
    About(e, gameObject(), "head");
}

void Coconut::RemovedByZone() const {
    engine::Trace::Event e = engine::TraceEvent("coconut");
    About(e, gameObject(), "removed").Str("why", "zone");
}

void Coconut::ReportFlight(float rate) const {
    engine::Trace::Event e = engine::TraceEvent("coconut");
    About(e, gameObject(), "fly").Num("rate", rate);
}

Routine Coconut::GoDown() {
    KingGrumboController* ape = KingGrumboController::instance.get();
    const float y = ape ? ape->CurrPosY() + kAboveApe : startPos.y;
    co_await engine::Slide(&gameObject(), startPos, {startPos.x, y}, kApproachRate);
    co_await Wait{kFlightDelay};
    StartRoutine(Through());
    StartRoutine(Rotation());
}

Routine Coconut::Through() {
    const float rate = ScoreManager::throughCoconutSpeed;
    startPos = gameObject().position().xy();
    ReportFlight(rate);
    co_await engine::Slide(&gameObject(), startPos, startPos - dir, rate);
    if (!headShot) StartAfresh(&Coconut::Through);
}

Routine Coconut::Rotation() {
    co_await Wait{kSpinWait};
    angle -= kSpinStep;
    if (angle == -kSpinWrap) angle = 0;
    gameObject().SetRotation(gameObject().rotation() + static_cast<float>(angle));
    StartAfresh(&Coconut::Rotation);
}
