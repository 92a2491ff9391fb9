/*
 * Carries a flower stealer from its weighted choice of path to its departure. Start draws the path
 * and starts the sting routine; Update then follows the path and applies the schedule, which opens
 * the flyer to shots over the garden and closes it again at the far side. Touching a flower sets
 * pickDone, and that flag decides what follows: a shot pays the falling-flower score instead of
 * the kind's own, and reaching the leaving point marks the flower as lost. Those lost flags in the
 * game manager in turn lower the weights for flyers that start later.
 */
#include "enemies/FlowerStealer.h"

#include "enemies/BulletEnermy.h"
#include "enemies/FlyerPathLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "rules/FlowerController.h"
#include "rules/GameManagerController.h"
#include "rules/ScoreManager.h"
#include "rules/TotalSpawner.h"
#include "services/BackGroundSound.h"
#include "ui/HitFeedback.h"

namespace {

using flyer_paths::kBlocks;
using flyer_paths::kEnterGarden;
using flyer_paths::kLeaveGarden;
constexpr int kLostWeight = 1;
constexpr int kKeptWeight = 3;

using Switch = WaypointStep::Switch;
// Untouchable on the way in, open over the garden from point 12, untouchable again from 55.
constexpr WaypointStep kSchedule[] = {
    {.first = 2, .last = 4, .trigger = 2},
    {.first = 5, .last = 6, .trigger = 3},
    {.first = 7, .last = 9, .trigger = 4},
    {.first = 10, .last = 11, .trigger = 5},
    {.first = kEnterGarden,
     .last = kEnterGarden + 1,
     .trigger = 6,
     .speed = PathFlyer::kGardenSpeed,
     .collider = Switch::On,
     .shots = Switch::On},
    {.first = kLeaveGarden - 3, .last = kLeaveGarden - 3, .trigger = 5},
    {.first = kLeaveGarden - 2, .last = kLeaveGarden - 2, .trigger = 4},
    {.first = kLeaveGarden - 1, .last = kLeaveGarden - 1, .trigger = 3},
    {.first = kLeaveGarden,
     .last = kLeaveGarden,
     .trigger = 2,
     .collider = Switch::Off,
     .shots = Switch::Off,
     .own = true},
    {.first = kLeaveGarden + 1, .last = kLeaveGarden + 1, .trigger = 1},
};

// Without a game manager no flower counts as lost, so all five blocks weigh the same.
std::array<bool, 5> LostFlowers() {
    const GameManagerController* gm = GameManagerController::instance.get();
    if (!gm) return {};
    return {gm->lostflower1, gm->lostflower2, gm->lostflower3, gm->lostflower4, gm->lostflower5};
}

}  // namespace

// The kind is kept by reference and its triggers by address, so it must outlive the flyer, as the
// namespace constants passed by the derived classes do.
FlowerStealer::FlowerStealer(const StealerKind& kind, bool pickFlower)
    : PathFlyer(kind.kind, {kSchedule, &kind.triggers}),
      enablePickFlower(pickFlower),
      kind_(kind) {}

void FlowerStealer::Fields(engine::FieldVisitor& v) {
    PathFlyer::Fields(v);
    v.Field("enablePickFlower", enablePickFlower);
    v.Field("beeBullet", beeBullet);
}

// A lost flower's block keeps weight 1 and can still be drawn: with one flower lost the sum is 13,
// giving that block 1 chance in 13 and each other block 3.
std::array<int, 5> FlowerStealer::Weights(const std::array<bool, 5>& lost) {
    std::array<int, 5> w{};
    for (int k = 0; k < kBlocks; ++k) w[k] = lost[k] ? kLostWeight : kKeptWeight;
    return w;
}

// Walks the running sum until it reaches `a`. With weights 3, 1, 3, 3, 3 the ends are 3, 4, 7, 10
// and 13, so 4 falls in block 2 and 5 in block 3. A value above the sum falls back to the last
// block.
int FlowerStealer::BlockOf(const std::array<int, 5>& weights, int a) {
    int end = 0;
    for (int k = 0; k < kBlocks; ++k) {
        end += weights[k];
        if (a <= end) return k + 1;
    }
    return kBlocks;
}

int FlowerStealer::FirstPathOf(int block, int side) {
    return (side == 1 ? 0 : flyer_paths::kStealerSecondSide) +
           flyer_paths::kBlockStride * (block - 1);
}

// Measures from the side's first path. The range test comes first, so the remainder is taken of a
// non-negative offset; it then rejects IDs beyond the block's own paths within a stride.
bool FlowerStealer::Draws(int spawnerID, int pathID) {
    const int at = pathID - FirstPathOf(1, spawnerID);
    return at >= 0 && at < kBlocks * flyer_paths::kBlockStride &&
           at % flyer_paths::kBlockStride < flyer_paths::kBlockPaths;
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
    // The draw starts at 1, not 0, because BlockOf counts `a` from 1; a 0 would add an extra
    // chance to block 1.
    const int block = BlockOf(w, engine::Random::Range(1, totalRandom));
    const int first = FirstPathOf(block, spawnerID);
    pathID = engine::Random::Range(first, first + flyer_paths::kBlockPaths - 1);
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

// Meant for the schedule step marked own, at kLeaveGarden: until then a shot can still keep the
// flower from being lost.
void FlowerStealer::OwnStep() {
    if (pickDone) LoseFlower();
}

void FlowerStealer::LoseFlower() {
    // The flower goes once: the flyer no longer carries anything afterwards.
    pickDone = false;
    Report("lost", [&](engine::Trace::Event& e) { e.Int("flower", pickedFlowerID); });
    // A flower with a controller handles its own removal; one without is destroyed here. If the
    // reference is empty, only the flag below is set.
    if (auto* flower = pickedFlower ? pickedFlower->GetComponent<FlowerController>() : nullptr) {
        flower->CarriedAway();
    } else if (pickedFlower) {
        engine::Destroy(*pickedFlower);
    }
    pickedFlower.Reset();
    GameManagerController* gm = GameManagerController::instance.get();
    if (!gm) return;
    // Flower IDs count from 0 and the flags from 1: ID 2 sets lostflower3, which later gives block
    // 3 the low weight. An ID outside 0 to 4 sets no flag.
    bool* flags[] = {&gm->lostflower1, &gm->lostflower2, &gm->lostflower3, &gm->lostflower4,
                     &gm->lostflower5};
    if (pickedFlowerID >= 0 && pickedFlowerID < kBlocks) *flags[pickedFlowerID] = true;
}

// Each round draws a new wait. An attempt while canShot is off drops nothing and is not made up
// for; the next one comes after a full wait.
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
    // Keeps a second shot from paying again for a flyer that has already gone.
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
    // Refuses a flower that cannot be picked, unless it has already named this flyer as its
    // picker.
    if (!flower->canBePick && !chosenHere) return;
    pickedFlower = &other;
    pickedFlowerID = flower->flowerID;
    pickDone = true;
    Report("pick", [&](engine::Trace::Event& e) { e.Int("flower", pickedFlowerID); });
}
