/*
 * Checks the flyers that steal flowers, from the weighted choice of a path to their end by shot,
 * by path end or by the spawn switch. The first tests call FlowerStealer's static functions
 * directly. The others place flyers, flowers and shots on a FlyerBoard, where they overlap on
 * purpose so that stepping frames makes physics report the contacts. Waypoint numbers carry the
 * meaning: the garden lies between 12 and 55, and only there can a flyer be touched.
 * ScoreManager's counters are static, so a test that checks one sets it first or compares it with
 * an earlier reading.
 */
#include <gtest/gtest.h>

#include "enemies/BeeController1.h"
#include "enemies/BeeController4.h"
#include "enemies/ButterController.h"
#include "enemies/FlowerStealer.h"
#include "enemies/FlyerBoard.h"
#include "engine/core/Registry.h"
#include "engine/physics/BoxCollider2D.h"
#include "rules/FlowerController.h"
#include "rules/GameManagerController.h"
#include "rules/TotalSpawner.h"

namespace {

using enemies_test::FlyerBoard;
using enemies_test::json;

// A true flag means the flower is lost. A block weighs 3 while its flower stands and 1 afterwards,
// so lost blocks are still drawn, only less often.
TEST(StealerPaths, BlocksAreWeightedByTheFlowersStillThere) {
    EXPECT_EQ(FlowerStealer::Weights({}), (std::array<int, 5>{3, 3, 3, 3, 3}));
    EXPECT_EQ(FlowerStealer::Weights({true, true, true, true, true}),
              (std::array<int, 5>{1, 1, 1, 1, 1}));
    const std::array<int, 5> w = FlowerStealer::Weights({true, false, false, true, false});
    ASSERT_EQ(w, (std::array<int, 5>{1, 3, 3, 1, 3}));
    // The weights 1, 3, 3, 1, 3 add up to 11 and end at 1, 4, 7, 8 and 11. A draw of 5 lies above
    // 4 and not above 7, so it falls in block 3. Entry 0 is filler, since draws start at 1.
    const int expected[] = {0, 1, 2, 2, 2, 3, 3, 3, 4, 5, 5, 5};  // block for a = 1 .. 11
    for (int a = 1; a <= 11; ++a) EXPECT_EQ(FlowerStealer::BlockOf(w, a), expected[a]) << a;
}

// Blocks start seven ids apart and the second side begins at 35, so block 2 there starts at 35 + 7
// = 42.
TEST(StealerPaths, EachBlockHoldsSixIdsOnEachSide) {
    EXPECT_EQ(FlowerStealer::FirstPathOf(1, 1), 0);
    EXPECT_EQ(FlowerStealer::FirstPathOf(5, 1), 28);
    EXPECT_EQ(FlowerStealer::FirstPathOf(1, -1), 35);
    EXPECT_EQ(FlowerStealer::FirstPathOf(5, -1), 63);
    EXPECT_EQ(FlowerStealer::FirstPathOf(2, 7), 42);  // any side but 1 is the second side
}

class StealerTest : public ::testing::Test {
protected:
    FlyerBoard b;

    template <class T>
    T& Stealer(engine::Vec2 at, json fields = json::object()) {
        // The component's type name is looked up from T in the registry, so T has to be a
        // registered class.
        engine::GameObject& go =
            b.Flyer(engine::Registry::Get().NameOf(typeid(T))->c_str(), at, fields);
        b.e.Frames(1);  // its first-frame setup
        return *go.GetComponent<T>();
    }
    // A stealer already over the garden: heading for waypoint 12 with its collider on.
    template <class T>
    T& OverGarden(engine::Vec2 at, json fields = json::object()) {
        fields["currentPathID"] = 12;
        return Stealer<T>(at, fields);
    }
    GameManagerController& Manager() { return *GameManagerController::instance; }
};

TEST_F(StealerTest, SetupChoosesAPathOfADrawnBlockOnItsSide) {
    for (int side : {1, -1}) {
        // The path is drawn at random, so the setup is repeated to cover many draws.
        for (int n = 0; n < 20; ++n) {
            auto& bee = Stealer<BeeController4>({0, 5}, {{"spawnerID", side}});
            // The position within a block of seven ids. Only 0 to 5 may be drawn, which is why the
            // highest ids are 28 + 5 = 33 and 63 + 5 = 68.
            const int slot = (bee.pathID - (side == 1 ? 0 : 35)) % 7;
            EXPECT_GE(bee.pathID, side == 1 ? 0 : 35);
            EXPECT_LE(bee.pathID, side == 1 ? 33 : 68);
            EXPECT_LT(slot, 6) << bee.pathID;
            // Five blocks of weight 3, as no flower is lost on this board.
            EXPECT_EQ(bee.totalRandom, 15);
        }
    }
}

TEST_F(StealerTest, SetupTakesTheKindsSpeedAndTagsAGrabber) {
    // Set before the flyers are made, because their setup reads these values in the first frame.
    ScoreManager::beeSpeed1 = 1.6f;
    ScoreManager::beeSpeed4 = 2.6f;
    auto& blue = Stealer<BeeController1>({0, 5});
    auto& grabbingBlue = Stealer<BeeController1>({0, 5}, {{"enablePickFlower", true}});
    auto& four = Stealer<BeeController4>({0, 5});
    auto& butter = Stealer<ButterController>({0, 5});
    EXPECT_FLOAT_EQ(blue.speed, 1.6f);
    EXPECT_FLOAT_EQ(four.speed, 2.6f);
    EXPECT_FLOAT_EQ(butter.speed, 2.0f);
    EXPECT_EQ(blue.gameObject().tag, "Enermy");
    // The first kind gets the grabber's tag only when enablePickFlower is set. The other two get
    // it without asking.
    EXPECT_EQ(grabbingBlue.gameObject().tag, "BeePickFlower");
    EXPECT_EQ(four.gameObject().tag, "BeePickFlower");
    EXPECT_EQ(butter.gameObject().tag, "BeePickFlower");
}

TEST_F(StealerTest, ComesInUntouchableAndOverTheGardenGoesAtGardenSpeed) {
    auto& bee = Stealer<BeeController4>({-10, 0});
    auto* box = bee.GetComponent<engine::BoxCollider2D>();
    EXPECT_FALSE(box->enabled);
    EXPECT_FALSE(bee.canShot);
    while (bee.currentPathID < 12) b.e.Frames(1);
    EXPECT_TRUE(box->enabled);
    EXPECT_TRUE(bee.canShot);
    // Reaching the garden replaces the kind's own speed with this one.
    EXPECT_FLOAT_EQ(bee.speed, 1.17f);
    while (bee.currentPathID < 55) b.e.Frames(1);
    // At waypoint 55 the collider goes off again, so a flyer on its way out can no longer be hit.
    EXPECT_FALSE(box->enabled);
    EXPECT_FALSE(bee.canShot);
}

struct ShotCase {
    const char* kind;
    int points;
};

TEST_F(StealerTest, ShotWithoutAFlowerPaysItsKindAndGoesOnce) {
    const ShotCase cases[] = {
        {"BeeController1", 100}, {"BeeController4", 300}, {"ButterController", 700}};
    for (const ShotCase& c : cases) {
        for (const char* shot : {"Bullet", "BigBullet"}) {
            // Reset on each pass so that the three always add up to 3 before the shot. One flyer
            // gone leaves 2, and a double count would leave 1.
            ScoreManager::numBee1 = ScoreManager::numBee4 = ScoreManager::numButter = 1;
            const int before = ScoreManager::score;
            engine::ObjectRef flyer = &b.Flyer(c.kind, {0, 0}, {{"currentPathID", 12}});
            b.e.Frames(1);
            ASSERT_TRUE(flyer);
            engine::GameObject& one = b.Shot({0, 0}, shot);
            // A second spray in the same frame pays nothing more.
            engine::GameObject& two = b.Shot({0.05f, 0}, shot);
            b.e.Frames(2);
            EXPECT_FALSE(flyer) << c.kind << " " << shot;
            // Both shots are removed because the next pass puts its flyer on the same spot and
            // they would hit it.
            engine::Destroy(one);
            engine::Destroy(two);
            EXPECT_EQ(ScoreManager::score - before, c.points) << c.kind << " " << shot;
            EXPECT_EQ(ScoreManager::numBee1 + ScoreManager::numBee4 + ScoreManager::numButter, 2)
                << c.kind;
        }
    }
    // Three kinds with two shots each make six deaths. The second spray adds no sound either.
    EXPECT_EQ(b.Plays("beedie"), 6);
    EXPECT_EQ(b.Plays("dropflower"), 0);
}

TEST_F(StealerTest, TakesTheFlowerThatHeardTheSameContactFirst) {
    // The order of creation matters: the flower has already noted the flyer when the flyer handles
    // the same contact.
    engine::GameObject& flower = b.Flower(2, {0, 0});  // made first, told first
    b.e.Frames(1);
    auto& bee = OverGarden<BeeController4>({0, 0});
    b.e.Frames(2);
    // Both sides have to agree: the flower names its carrier, and the bee keeps the flower along
    // with its id.
    EXPECT_EQ(flower.GetComponent<FlowerController>()->beePickFlower.get(), &bee.gameObject());
    EXPECT_TRUE(bee.pickDone);
    EXPECT_EQ(bee.pickedFlower.get(), &flower);
    EXPECT_EQ(bee.pickedFlowerID, 2);

    // A second flyer that touches the carried flower records nothing.
    auto& other = OverGarden<ButterController>(bee.gameObject().position().xy());
    b.e.Frames(2);
    EXPECT_FALSE(other.pickDone);
    EXPECT_FALSE(other.pickedFlower);
}

TEST_F(StealerTest, AFlyerThatMayNotGrabLeavesTheFlower) {
    engine::GameObject& flower = b.Flower(1, {0, 0});
    b.e.Frames(1);
    // Made without enablePickFlower, so the contact must change neither the bee nor the flower.
    auto& bee = OverGarden<BeeController1>({0, 0});
    b.e.Frames(2);
    EXPECT_FALSE(bee.pickDone);
    EXPECT_TRUE(flower.GetComponent<FlowerController>()->canBePick);
}

TEST_F(StealerTest, ShotWhileCarryingPaysTheFallAndTheFlowerGoesBack) {
    ScoreManager::numBee4 = 1;
    engine::GameObject& flower = b.Flower(3, {0, 0});
    b.e.Frames(1);
    auto& bee = OverGarden<BeeController4>({0, 0});
    b.e.Frames(2);
    ASSERT_TRUE(bee.pickDone);
    const int before = ScoreManager::score;
    b.Shot(bee.gameObject().position().xy());
    b.e.Frames(3);
    // A carrier of this kind pays 400, against 300 when it is shot empty-handed.
    EXPECT_EQ(ScoreManager::score - before, 400);
    EXPECT_EQ(ScoreManager::numBee4, 0);
    EXPECT_EQ(b.Plays("beedie"), 1);
    EXPECT_EQ(b.Plays("dropflower"), 1);
    auto* f = flower.GetComponent<FlowerController>();
    EXPECT_TRUE(f->inFallProcess);
    // Flower ids start at 0 and the flags at 1, so flower 3 goes with lostflower4. A dropped
    // flower does not count as lost.
    EXPECT_FALSE(Manager().lostflower4);
}

TEST_F(StealerTest, AFlowerCarriedToWaypoint55IsGoneAndItsBlockWeighsLess) {
    ScoreManager::numButter = 1;
    engine::GameObject& flower = b.Flower(3, {-10 + 54 * 0.5f, 0});
    b.e.Frames(1);
    auto& bee = OverGarden<ButterController>({-10 + 54 * 0.5f, 0}, {{"currentPathID", 54}});
    (void)bee;
    // A reference taken while the flower exists, so that its removal can be checked later without
    // touching a dead object.
    engine::ObjectRef taken = &flower;
    b.e.Frames(2);
    ASSERT_TRUE(bee.pickDone);
    while (bee.currentPathID < 56) b.e.Frames(1);
    EXPECT_FALSE(taken);
    EXPECT_TRUE(Manager().lostflower4);
    EXPECT_FALSE(Manager().lostflower1 || Manager().lostflower2 || Manager().lostflower3 ||
                 Manager().lostflower5);
    int lost = 0;
    // Adds 1 for each event whose what is "lost", so a loss reported twice would show.
    for (auto& ev : b.e.Events("enemy")) lost += ev["what"] == "lost";
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(ScoreManager::numButter, 1);  // still flying

    auto& later = Stealer<BeeController4>({0, 5});
    // The lost flower brings block 4 down from 3 to 1, and the total with it from 15 to 13.
    EXPECT_EQ(later.random4, 1);
    EXPECT_EQ(later.totalRandom, 13);
}

TEST_F(StealerTest, TheSpawnSwitchRemovesEveryFlyerAndStingUnpaid) {
    ScoreManager::numBee1 = ScoreManager::numBee4 = ScoreManager::numButter = 1;
    engine::ObjectRef one = &Stealer<BeeController1>({-10, 0}).gameObject();
    engine::ObjectRef four = &Stealer<BeeController4>({-10, 0}).gameObject();
    engine::ObjectRef butter = &Stealer<ButterController>({-10, 0}).gameObject();
    // A sting left in the air must go as well, though no counter is kept for it here.
    engine::ObjectRef sting = b.e->Instantiate(engine::TemplateRef{"Sting"}, {0, 2});
    const int before = ScoreManager::score;
    b.e.Frames(1);
    TotalSpawner::instance->Unenable();
    b.e.Frames(2);
    EXPECT_FALSE(one || four || butter || sting);
    EXPECT_EQ(ScoreManager::numBee1 + ScoreManager::numBee4 + ScoreManager::numButter, 0);
    // The flyers leave the counters but earn no points, unlike those that are shot.
    EXPECT_EQ(ScoreManager::score, before);
}

TEST_F(StealerTest, APathEndingWhenTheSwitchGoesOnLowersTheCountOnce) {
    // Starts at 1 so that lowering it for the path end and again for the switch would show as -1.
    ScoreManager::numBee4 = 1;
    // On the last point: its first frame finishes the path while the switch is on.
    b.Flyer("BeeController4", {-10 + 59 * 0.5f, 0}, {{"currentPathID", 59}});
    // Called before the flyer's first frame, so both reasons to leave meet in that same frame.
    TotalSpawner::instance->Unenable();
    b.e.Frames(1);
    EXPECT_EQ(ScoreManager::numBee4, 0);
}

TEST_F(StealerTest, DropsStingsOnlyOverTheGarden) {
    auto& bee = Stealer<BeeController1>({-10, 0}, {{"beeBullet", "Sting"}});
    ScoreManager::beeSpeed1 = 0;  // held on the way in
    // With no speed the bee stays short of waypoint 12, so canShot remains false for the whole
    // wait.
    bee.speed = 0;
    b.e.Frames(60 * 17);
    EXPECT_TRUE(b.e.Events("sting").empty());
    // Set by hand instead of flying the bee in. The flag is then the only thing that differs
    // between the two waits.
    bee.canShot = true;
    b.e.Frames(60 * 17);
    EXPECT_FALSE(b.e.Events("sting").empty());
}

}  // namespace
