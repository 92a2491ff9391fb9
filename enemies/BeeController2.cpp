/*
 * Flies a bee along a path picked in Start, with a waypoint schedule that changes its animation
 * and opens and closes the stretch where it can be hit. Update moves it each frame and then
 * handles the waypoint, while trigger contacts decide its end: one Bullet changes its colour, a
 * second splits it into slices, and a BigBullet removes it at once. beeState2 carries the colour
 * change between hits, and canShot gates the stings that BeeShot drops.
 */
#include "enemies/BeeController2.h"

#include "enemies/BulletEnermy.h"
#include "enemies/FlyerPathLayout.h"
#include "enemies/SliceController.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "rules/ScoreManager.h"
#include "rules/TotalSpawner.h"
#include "services/BackGroundSound.h"
#include "ui/HitFeedback.h"

GRUMBO_COMPONENT(BeeController2);

namespace {
constexpr int kSlices = 4;
constexpr float kResetAfter = 0.05f;
constexpr float kStingWaitMin = 7, kStingWaitMax = 10;

using flyer_paths::kEnterGarden;
using flyer_paths::kLeaveGarden;
using Switch = WaypointStep::Switch;
constexpr FlyerTriggers kTriggers{"Bee2FlyAnim1", "Bee2FlyAnim2", "Bee2FlyAnim3",
                                  "Bee2FlyAnim4", "Bee2FlyAnim5", "Bee2FlyAnim6"};
// The sixth entry can be null because the steps marked changedName use only triggers 1 to 5.
constexpr FlyerTriggers kChangedTriggers{"Bee2FlyAnim1b", "Bee2FlyAnim2b", "Bee2FlyAnim3b",
                                         "Bee2FlyAnim4b", "Bee2FlyAnim5b", nullptr};
// Open to shots from point 12 to 51; on the way out a changed bee takes its "b" triggers.
constexpr WaypointStep kSchedule[] = {
    {.first = 2, .last = 4, .trigger = 2},
    {.first = 5, .last = 6, .trigger = 3},
    {.first = 7, .last = 9, .trigger = 4},
    {.first = 10, .last = 11, .trigger = 5},
    {.first = kEnterGarden, .last = kEnterGarden, .trigger = 6, .shots = Switch::On, .own = true},
    {.first = kLeaveGarden - 4, .last = kLeaveGarden - 4, .trigger = 6},
    {.first = kLeaveGarden - 3,
     .last = kLeaveGarden - 3,
     .trigger = 5,
     .changedName = true,
     .shots = Switch::Off},
    {.first = kLeaveGarden - 2, .last = kLeaveGarden - 2, .trigger = 4, .changedName = true},
    {.first = kLeaveGarden - 1, .last = kLeaveGarden - 1, .trigger = 3, .changedName = true},
    {.first = kLeaveGarden, .last = kLeaveGarden, .trigger = 2, .changedName = true},
    {.first = kLeaveGarden + 1, .last = kLeaveGarden + 1, .trigger = 1, .changedName = true},
};
}  // namespace

BeeController2::BeeController2()
    : PathFlyer(FlyerKind::Bee2, {kSchedule, &kTriggers, &kChangedTriggers}) {}

void BeeController2::Fields(engine::FieldVisitor& v) {
    PathFlyer::Fields(v);
    v.Field("slice", slice);
    v.Field("beeBullet", beeBullet);
}

void BeeController2::Start() {
    speed = ScoreManager::beeSpeed2;
    using namespace flyer_paths;
    // Side 1 draws from the paths that start at 0, and any other spawnerID from those that start
    // at kSplitterSecondSide.
    pathID = spawnerID == 1 ? engine::Random::Range(0, kSplitterSideOne - 1)
                            : engine::Random::Range(kSplitterSecondSide, kSplitterPaths - 1);
    Report("setup", [&](engine::Trace::Event& e) { e.Int("path", pathID).Int("side", spawnerID); });
}

void BeeController2::Update() {
    if (TotalSpawner::OnInScene()) Leave("switch");
    if (FollowPath()) Leave("path-end");
    WaypointEvent();
}

// One switch sets both flags, so the bee can sting only over the stretch where it can also be hit.
void BeeController2::OpenToShots(bool on) {
    enableToCol = on;
    canShot = on;
}

void BeeController2::OwnStep() {
    StartRoutine(ResetFlyAnim6());
}

engine::Routine BeeController2::ResetFlyAnim6() {
    co_await engine::Wait{kResetAfter};
    ResetTrigger("Bee2FlyAnim6");
}

engine::Routine BeeController2::BeeShot() {
    co_await engine::Wait{engine::Random::Range(kStingWaitMin, kStingWaitMax)};
    // canShot is read after the wait of 7 to 10 seconds, so a bee outside its open stretch drops
    // nothing but still starts the next wait.
    if (canShot) BulletEnermy::Drop(beeBullet, gameObject());
    StartAfresh(&BeeController2::BeeShot);
}

void BeeController2::OnTriggerEnter2D(engine::GameObject& other) {
    if (!enableToCol || gone()) return;
    if (other.tag == "Bullet" || other.tag == "BigBullet")
        Report("hit", [&](engine::Trace::Event& e) { e.Str("by", other.tag); });
    // The else keeps one Bullet from doing both steps: the first contact sets beeState2, and only
    // a later one reaches Split.
    if (other.tag == "Bullet" && !beeState2) {
        SetTrigger("Bee2FlyAnim7");
        HitFeedback::Hit(gameObject(), 0);
        sounds::Play("beechangecolor");
        beeState2 = true;
        Report("colour");
    } else if (other.tag == "Bullet") {
        Split();
    }
    if (other.tag == "BigBullet") {
        HitFeedback::Hit(gameObject(), 0);
        Leave("shot");
    }
}

void BeeController2::Split() {
    // The score is read before the points are added, so ShowPaid gets the value from before this
    // kill.
    const int32_t before = ScoreManager::score;
    if (ScoreManager* sm = ScoreManager::instance.get()) sm->AddScoreYellowBee();
    HitFeedback::ShowPaid(gameObject(), before);
    sounds::Play("beeslice");
    const engine::Vec3 at = gameObject().position();
    for (int id = 1; id <= kSlices; ++id) {
        engine::GameObject* piece = engine::Instantiate(slice, at, 0);
        // Slices share one position and differ by SliceID, 1 to 4; a piece that is null or has no
        // SliceController is skipped.
        if (auto* s = piece ? piece->GetComponent<SliceController>() : nullptr) s->SliceID = id;
    }
    Report("split");
    Leave("shot");
}
