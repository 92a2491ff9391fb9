#include "enemies/BeeController3.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "rules/ScoreManager.h"
#include "rules/TotalSpawner.h"
#include "ui/BackGroundSound.h"
#include "ui/HitFeedback.h"

GRUMBO_COMPONENT(BeeController3);

namespace {
using Switch = WaypointStep::Switch;
constexpr FlyerTriggers kTriggers{"Bee3FlyAnim1", "Bee3FlyAnim2", "Bee3FlyAnim3",
                                  "Bee3FlyAnim4", "Bee3FlyAnim5", "Bee3FlyAnim6"};
// Touchable from point 12 to 54, with the dash over the leg to point 29.
constexpr WaypointStep kSchedule[] = {
    {.first = 2, .last = 4, .trigger = 2},
    {.first = 5, .last = 6, .trigger = 3},
    {.first = 7, .last = 9, .trigger = 4},
    {.first = 10, .last = 11, .trigger = 5},
    {.first = 12,
     .last = 13,
     .trigger = 6,
     .speed = PathFlyer::kGardenSpeed,
     .collider = Switch::On},
    {.first = 29, .last = 29, .speed = BeeController3::kDashSpeed},
    {.first = 30, .last = 30, .speed = PathFlyer::kGardenSpeed},
    {.first = 52, .last = 52, .trigger = 5},
    {.first = 53, .last = 53, .trigger = 4},
    {.first = 54, .last = 54, .trigger = 3},
    {.first = 55, .last = 55, .trigger = 2, .collider = Switch::Off},
    {.first = 56, .last = 56, .trigger = 1},
};
}  // namespace

BeeController3::BeeController3() : PathFlyer({kSchedule, &kTriggers}) {}

void BeeController3::Start() {
    speed = ScoreManager::beeSpeed3;
    SwitchCollider(false);
    pathID = spawnerID == 1 ? engine::Random::Range(0, 14) : engine::Random::Range(16, 30);
    Report("setup", [&](engine::Trace::Event& e) { e.Int("path", pathID).Int("side", spawnerID); });
}

void BeeController3::Update() {
    if (TotalSpawner::OnInScene() && !gone()) {
        engine::Log::Write("bee3");
        Leave("switch");
    }
    if (FollowPath()) Leave("path-end");
    WaypointEvent();
}

void BeeController3::OnTriggerEnter2D(engine::GameObject& other) {
    if ((other.tag != "Bullet" && other.tag != "BigBullet") || gone()) return;
    Report("hit", [&](engine::Trace::Event& e) { e.Str("by", other.tag); });
    sounds::Play("beedie");
    const int32_t before = ScoreManager::score;
    if (ScoreManager* sm = ScoreManager::instance.get()) sm->AddScoreBee3();
    HitFeedback::ShowPaid(gameObject(), before);
    Leave("shot");
}

void BeeController3::LowerCount() {
    if (ScoreManager* sm = ScoreManager::instance.get()) sm->DecreaseBee3();
}
