/*
 * Sends a bee along a randomly drawn path and opens it to shots only over the garden. Start sets
 * the way-in speed, switches the collider off and draws a path for the bee's side; after that
 * Update moves it, while the schedule changes animation, speed and collider at set waypoints. It
 * leaves when the spawn switch is on, when the path ends or when a shot hits it, and only the shot
 * pays.
 */
#include "enemies/BeeController3.h"

#include "enemies/FlyerPathLayout.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "rules/ScoreManager.h"
#include "rules/TotalSpawner.h"
#include "services/BackGroundSound.h"
#include "ui/HitFeedback.h"

GRUMBO_COMPONENT(BeeController3);

namespace {
using flyer_paths::kDashTo;
using flyer_paths::kEnterGarden;
using flyer_paths::kLeaveGarden;
using Switch = WaypointStep::Switch;
// Listed in the order of the trigger numbers 1 to 6 that the schedule uses.
constexpr FlyerTriggers kTriggers{"Bee3FlyAnim1", "Bee3FlyAnim2", "Bee3FlyAnim3",
                                  "Bee3FlyAnim4", "Bee3FlyAnim5", "Bee3FlyAnim6"};
// Touchable from point 12 to 54, with the dash over the leg to point 29.
constexpr WaypointStep kSchedule[] = {
    {.first = 2, .last = 4, .trigger = 2},
    {.first = 5, .last = 6, .trigger = 3},
    {.first = 7, .last = 9, .trigger = 4},
    {.first = 10, .last = 11, .trigger = 5},
    {.first = kEnterGarden,
     .last = kEnterGarden + 1,
     .trigger = 6,
     .speed = PathFlyer::kGardenSpeed,
     .collider = Switch::On},
    {.first = kDashTo, .last = kDashTo, .speed = BeeController3::kDashSpeed},
    {.first = kDashTo + 1, .last = kDashTo + 1, .speed = PathFlyer::kGardenSpeed},
    {.first = kLeaveGarden - 3, .last = kLeaveGarden - 3, .trigger = 5},
    {.first = kLeaveGarden - 2, .last = kLeaveGarden - 2, .trigger = 4},
    {.first = kLeaveGarden - 1, .last = kLeaveGarden - 1, .trigger = 3},
    {.first = kLeaveGarden, .last = kLeaveGarden, .trigger = 2, .collider = Switch::Off},
    {.first = kLeaveGarden + 1, .last = kLeaveGarden + 1, .trigger = 1},
};
}  // namespace

BeeController3::BeeController3() : PathFlyer(FlyerKind::Bee3, {kSchedule, &kTriggers}) {}

void BeeController3::Start() {
    speed = ScoreManager::beeSpeed3;
    SwitchCollider(false);
    using namespace flyer_paths;
    // Side 1 draws from the paths that start at 0; any other spawnerID draws from those that start
    // at kDasherSecondSide.
    pathID = spawnerID == 1 ? engine::Random::Range(0, kDasherSideOne - 1)
                            : engine::Random::Range(kDasherSecondSide, kDasherPaths - 1);
    Report("setup", [&](engine::Trace::Event& e) { e.Int("path", pathID).Int("side", spawnerID); });
}

void BeeController3::Update() {
    // The gone() test keeps the log line and the departure from repeating while the switch stays
    // on.
    if (TotalSpawner::OnInScene() && !gone()) {
        engine::Log::Write("bee3");
        Leave("switch");
    }
    if (FollowPath()) Leave("path-end");
    WaypointEvent();
}

void BeeController3::OnTriggerEnter2D(engine::GameObject& other) {
    // A bee that has already gone ignores further shots, so one bee is not paid for twice.
    if ((other.tag != "Bullet" && other.tag != "BigBullet") || gone()) return;
    Report("hit", [&](engine::Trace::Event& e) { e.Str("by", other.tag); });
    sounds::Play("beedie");
    // Read before the payment, because ShowPaid is handed the score as it stood until then.
    const int32_t before = ScoreManager::score;
    if (ScoreManager* sm = ScoreManager::instance.get()) sm->AddScoreBee3();
    HitFeedback::ShowPaid(gameObject(), before);
    Leave("shot");
}
