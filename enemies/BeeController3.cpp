#include "enemies/BeeController3.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "rules/ScoreManager.h"
#include "rules/TotalSpawner.h"
#include "ui/BackGroundSound.h"
#include "ui/HitFeedback.h"

GRUMBO_COMPONENT(BeeController3);

void BeeController3::Start() {
    speed = ScoreManager::beeSpeed3;
    SwitchCollider(false);
    pathID = spawnerID == 1 ? engine::Random::Range(kSideOneFirst, kSideOneLast)
                            : engine::Random::Range(kSideTwoFirst, kSideTwoLast);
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

void BeeController3::WaypointEvent() {
    switch (currentPathID) {
        case 2:
        case 3:
        case 4:
            SetTrigger("Bee3FlyAnim2");
            break;
        case 5:
        case 6:
            SetTrigger("Bee3FlyAnim3");
            break;
        case 7:
        case 8:
        case 9:
            SetTrigger("Bee3FlyAnim4");
            break;
        case 10:
        case 11:
            SetTrigger("Bee3FlyAnim5");
            break;
        case 12:
        case 13:
            speed = kGardenSpeed;
            SetTrigger("Bee3FlyAnim6");
            SwitchCollider(true);
            break;
        case 29:
            speed = kDashSpeed;
            break;
        case 30:
            speed = kGardenSpeed;
            break;
        case 52:
            SetTrigger("Bee3FlyAnim5");
            break;
        case 53:
            SetTrigger("Bee3FlyAnim4");
            break;
        case 54:
            SetTrigger("Bee3FlyAnim3");
            break;
        case 55:
            SetTrigger("Bee3FlyAnim2");
            SwitchCollider(false);
            break;
        case 56:
            SetTrigger("Bee3FlyAnim1");
            break;
        default:
            break;
    }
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
