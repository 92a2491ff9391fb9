#include "enemies/FlowerStealer.h"

#include "enemies/BulletEnermy.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "rules/FlowerController.h"
#include "rules/GameManagerController.h"
#include "rules/ScoreManager.h"
#include "rules/TotalSpawner.h"
#include "ui/BackGroundSound.h"
#include "ui/HitFeedback.h"

namespace {

constexpr int kBlocks = 5;
constexpr int kBlockStride = 7;  // path IDs between the starts of two blocks
constexpr int kPathsPerBlock = 6;
constexpr int kSecondSideFirst = 35;
constexpr int kLostWeight = 1;
constexpr int kKeptWeight = 3;

std::array<bool, 5> LostFlowers() {
    const GameManagerController* gm = GameManagerController::instance.get();
    if (!gm) return {};
    return {gm->lostflower1, gm->lostflower2, gm->lostflower3, gm->lostflower4, gm->lostflower5};
}

}  // namespace

void FlowerStealer::Fields(engine::FieldVisitor& v) {
    PathFlyer::Fields(v);
    v.Field("enablePickFlower", enablePickFlower);
    v.Field("beeBullet", beeBullet);
}

std::array<int, 5> FlowerStealer::Weights(const std::array<bool, 5>& lost) {
    std::array<int, 5> w{};
    for (int k = 0; k < kBlocks; ++k) w[k] = lost[k] ? kLostWeight : kKeptWeight;
    return w;
}

int FlowerStealer::BlockOf(const std::array<int, 5>& weights, int a) {
    int end = 0;
    for (int k = 0; k < kBlocks; ++k) {
        end += weights[k];
        if (a <= end) return k + 1;
    }
    return kBlocks;
}

int FlowerStealer::FirstPathOf(int block, int side) {
    return (side == 1 ? 0 : kSecondSideFirst) + kBlockStride * (block - 1);
}

bool FlowerStealer::Draws(int spawnerID, int pathID) {
    const int at = pathID - FirstPathOf(1, spawnerID);
    return at >= 0 && at < kBlocks * kBlockStride && at % kBlockStride < kPathsPerBlock;
}

void FlowerStealer::Start() {
    speed = kind_.startSpeed();
    StartRoutine(BeeShot());
    SwitchCollider(false);
    ChoosePath();
    if (enablePickFlower) gameObject().tag = "BeePickFlower";
}

void FlowerStealer::ChoosePath() {
    const std::array<int, 5> w = Weights(LostFlowers());
    random1 = w[0], random2 = w[1], random3 = w[2], random4 = w[3], random5 = w[4];
    totalRandom = random1 + random2 + random3 + random4 + random5;
    const int block = BlockOf(w, engine::Random::Range(1, totalRandom));
    const int first = FirstPathOf(block, spawnerID);
    pathID = engine::Random::Range(first, first + kPathsPerBlock - 1);
    Report("setup", [&](engine::Trace::Event& e) {
        e.Int("path", pathID).Int("side", spawnerID).Int("block", block);
        e.Ints("weights", {random1, random2, random3, random4, random5});
    });
}

void FlowerStealer::Update() {
    if (TotalSpawner::OnInScene()) Leave("switch");
    if (FollowPath()) Leave("path-end");
    WaypointEvent();
}

void FlowerStealer::WaypointEvent() {
    const auto& t = kind_.triggers;
    switch (currentPathID) {
        case 2:
        case 3:
        case 4:
            SetTrigger(t[1]);
            break;
        case 5:
        case 6:
            SetTrigger(t[2]);
            break;
        case 7:
        case 8:
        case 9:
            SetTrigger(t[3]);
            break;
        case 10:
        case 11:
            SetTrigger(t[4]);
            break;
        case 12:
        case 13:
            speed = kGardenSpeed;
            SetTrigger(t[5]);
            SwitchCollider(true);
            canShot = true;
            break;
        case 52:
            SetTrigger(t[4]);
            break;
        case 53:
            SetTrigger(t[3]);
            break;
        case 54:
            SetTrigger(t[2]);
            break;
        case 55:
            SetTrigger(t[1]);
            SwitchCollider(false);
            canShot = false;
            if (pickDone) LoseFlower();
            break;
        case 56:
            SetTrigger(t[0]);
            break;
        default:
            break;
    }
}

void FlowerStealer::LoseFlower() {
    // The flower goes once: the flyer no longer carries anything afterwards.
    pickDone = false;
    Report("lost", [&](engine::Trace::Event& e) { e.Int("flower", pickedFlowerID); });
    if (auto* flower = pickedFlower ? pickedFlower->GetComponent<FlowerController>() : nullptr) {
        flower->CarriedAway();
    } else if (pickedFlower) {
        engine::Destroy(*pickedFlower);
    }
    pickedFlower.Reset();
    GameManagerController* gm = GameManagerController::instance.get();
    if (!gm) return;
    bool* flags[] = {&gm->lostflower1, &gm->lostflower2, &gm->lostflower3, &gm->lostflower4,
                     &gm->lostflower5};
    if (pickedFlowerID >= 0 && pickedFlowerID < kBlocks) *flags[pickedFlowerID] = true;
}

engine::Routine FlowerStealer::BeeShot() {
    co_await engine::Wait{engine::Random::Range(kind_.stingWaitMin, kind_.stingWaitMax)};
    if (canShot) BulletEnermy::Drop(beeBullet, gameObject());
    StartAfresh(&FlowerStealer::BeeShot);
}

void FlowerStealer::OnTriggerEnter2D(engine::GameObject& other) {
    if (other.tag == "Bullet" || other.tag == "BigBullet") Shot(other.tag);
    if (other.tag == "flower") TouchFlower(other);
}

void FlowerStealer::Shot(const std::string& by) {
    if (gone()) return;
    Report("hit", [&](engine::Trace::Event& e) { e.Str("by", by); });
    sounds::Play("beedie");
    const int32_t before = ScoreManager::score;
    if (ScoreManager* sm = ScoreManager::instance.get()) {
        if (pickDone) {
            sounds::Play("dropflower");
            sm->AddScoreFlowerFallDown();
        } else {
            (sm->*kind_.score)();
        }
    }
    HitFeedback::ShowPaid(gameObject(), before);
    Leave("shot");
}

void FlowerStealer::TouchFlower(engine::GameObject& other) {
    const FlowerController* flower = other.GetComponent<FlowerController>();
    if (!flower || !enablePickFlower) return;
    // The flower may have heard this same contact first and chosen this flyer already.
    const bool chosenHere = flower->beePickFlower.get() == &gameObject();
    if (!flower->canBePick && !chosenHere) return;
    pickedFlower = &other;
    pickedFlowerID = flower->flowerID;
    pickDone = true;
    Report("pick", [&](engine::Trace::Event& e) { e.Int("flower", pickedFlowerID); });
}

void FlowerStealer::LowerCount() {
    if (ScoreManager* sm = ScoreManager::instance.get()) (sm->*kind_.lowerCount)();
}
