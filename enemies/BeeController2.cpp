#include "enemies/BeeController2.h"

#include "enemies/BulletEnermy.h"
#include "enemies/SliceController.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "rules/ScoreManager.h"
#include "rules/TotalSpawner.h"
#include "ui/BackGroundSound.h"
#include "ui/HitFeedback.h"

GRUMBO_COMPONENT(BeeController2);

namespace {
constexpr int kSlices = 4;
constexpr float kResetAfter = 0.05f;
constexpr float kStingWaitMin = 7, kStingWaitMax = 10;
}  // namespace

void BeeController2::Fields(engine::FieldVisitor& v) {
    PathFlyer::Fields(v);
    v.Field("slice", slice);
    v.Field("beeBullet", beeBullet);
}

void BeeController2::Start() {
    speed = ScoreManager::beeSpeed2;
    pathID = spawnerID == 1 ? engine::Random::Range(kSideOneFirst, kSideOneLast)
                            : engine::Random::Range(kSideTwoFirst, kSideTwoLast);
    Report("setup", [&](engine::Trace::Event& e) { e.Int("path", pathID).Int("side", spawnerID); });
}

void BeeController2::Update() {
    if (TotalSpawner::OnInScene()) Leave("switch");
    if (FollowPath()) Leave("path-end");
    WaypointEvent();
}

void BeeController2::WaypointEvent() {
    switch (currentPathID) {
        case 2:
        case 3:
        case 4:
            SetTrigger("Bee2FlyAnim2");
            break;
        case 5:
        case 6:
            SetTrigger("Bee2FlyAnim3");
            break;
        case 7:
        case 8:
        case 9:
            SetTrigger("Bee2FlyAnim4");
            break;
        case 10:
        case 11:
            SetTrigger("Bee2FlyAnim5");
            break;
        case 12:
            enableToCol = true;
            canShot = true;
            SetTrigger("Bee2FlyAnim6");
            StartRoutine(ResetFlyAnim6());
            break;
        case 51:
            SetTrigger("Bee2FlyAnim6");
            break;
        case 52:
            enableToCol = false;
            canShot = false;
            SetOutTrigger("Bee2FlyAnim5", "Bee2FlyAnim5b");
            break;
        case 53:
            SetOutTrigger("Bee2FlyAnim4", "Bee2FlyAnim4b");
            break;
        case 54:
            SetOutTrigger("Bee2FlyAnim3", "Bee2FlyAnim3b");
            break;
        case 55:
            SetOutTrigger("Bee2FlyAnim2", "Bee2FlyAnim2b");
            break;
        case 56:
            SetOutTrigger("Bee2FlyAnim1", "Bee2FlyAnim1b");
            break;
        default:
            break;
    }
}

void BeeController2::SetOutTrigger(const char* plain, const char* changed) {
    SetTrigger(beeState2 ? changed : plain);
}

engine::Routine BeeController2::ResetFlyAnim6() {
    co_await engine::Wait{kResetAfter};
    ResetTrigger("Bee2FlyAnim6");
}

engine::Routine BeeController2::BeeShot() {
    co_await engine::Wait{engine::Random::Range(kStingWaitMin, kStingWaitMax)};
    if (canShot) BulletEnermy::Drop(beeBullet, gameObject());
    StartAfresh(&BeeController2::BeeShot);
}

void BeeController2::OnTriggerEnter2D(engine::GameObject& other) {
    if (!enableToCol || gone()) return;
    if (other.tag == "Bullet" || other.tag == "BigBullet")
        Report("hit", [&](engine::Trace::Event& e) { e.Str("by", other.tag); });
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
    const int32_t before = ScoreManager::score;
    if (ScoreManager* sm = ScoreManager::instance.get()) sm->AddScoreYellowBee();
    HitFeedback::ShowPaid(gameObject(), before);
    sounds::Play("beeslice");
    const engine::Vec3 at = gameObject().position();
    for (int id = 1; id <= kSlices; ++id) {
        engine::GameObject* piece = engine::Instantiate(slice, at, 0);
        if (auto* s = piece ? piece->GetComponent<SliceController>() : nullptr) s->SliceID = id;
    }
    Report("split");
    Leave("shot");
}

void BeeController2::LowerCount() {
    if (ScoreManager* sm = ScoreManager::instance.get()) sm->DecreaseBee2();
}
