#include "player/Rocket.h"

#include "ape/KingGrumboController.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

GRUMBO_COMPONENT(Rocket);

using engine::Wait;

namespace {

// The ape's heights that bound the jiggle band, compared at double precision: the ape's
// entrance height (2.635 in single precision) lies just below the band, the same height
// reached by climbing lies just inside it.
constexpr double kBandLow = 2.635;
constexpr double kBandHigh = 3.015;  // from here on the rocket drops
constexpr float kSwingOffset = 0.1f;
constexpr float kSwingWait = 0.35f;
constexpr float kFallGravity = 2;

}  // namespace

void Rocket::Start() {
    firstPos = gameObject().position().xy();
    secondPos = firstPos + engine::Vec2{kSwingOffset, 0};
    myBody = GetComponent<engine::Rigidbody2D>();
}

void Rocket::Update() {
    KingGrumboController* ape = KingGrumboController::instance.get();
    if (!ape) return;
    const double y = ape->CurrPosY();
    if (y >= kBandLow && y < kBandHigh && ape->canBeShot && !inSwingProcess && !fallDown)
        StartRoutine(Swing());
    if (y < kBandLow && !fallDown) {
        MoveTo(firstPos);
        if (!resting_) Report("rest");
        resting_ = true;
    }
    if (y >= kBandHigh && !fallDown) Release();
}

void Rocket::Release() {
    StopAllRoutines();
    MoveTo(secondPos);
    if (myBody) {
        myBody->SetBodyType(engine::BodyType::Dynamic);
        myBody->gravityScale = kFallGravity;
    }
    fallDown = true;
    Report("fall");
}

void Rocket::OnCollisionEnter2D(engine::GameObject& other) {
    if (other.tag != "Player") return;
    Report("caught");
    engine::Destroy(gameObject());
}

void Rocket::MoveTo(engine::Vec2 p) {
    gameObject().SetPosition({p.x, p.y, 0});
}

void Rocket::Report(const char* what) {
    resting_ = false;
    engine::TraceEvent("rocket").Str("what", what);
}

engine::Routine Rocket::Swing() {
    Report("swing");
    inSwingProcess = true;
    MoveTo(secondPos);
    co_await Wait{kSwingWait};
    MoveTo(firstPos);
    co_await Wait{kSwingWait};
    inSwingProcess = false;
}
