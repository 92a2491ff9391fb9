/*
 * Tests what removes things from the garden by contact: stings that hit the player, the zone that
 * clears whatever enters it, and sprays that stop at a flyer. Each test places objects on a
 * FlyerBoard at chosen spots, runs a few frames so that contacts are found, and then asks an
 * ObjectRef whether its object still exists. Where the reason matters, the last recorded event is
 * checked too.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/BulletEnermy.h"
#include "enemies/FlyerBoard.h"
#include "rules/TotalSpawner.h"

namespace {

using enemies_test::FlyerBoard;
using enemies_test::json;

class StingTest : public ::testing::Test {
protected:
    FlyerBoard b;

    // The reference belongs to the world and is good only while the sting lives; tests that
    // outlast the sting hold an ObjectRef instead.
    BulletEnermy& Sting(engine::Vec2 at) {
        return *b.e->Instantiate(engine::TemplateRef{"Sting"}, {at.x, at.y})
                    ->GetComponent<BulletEnermy>();
    }
    engine::GameObject& Player(engine::Vec2 at) {
        return b.Make({{"name", "Player"},
                       {"tag", "Player"},
                       {"layer", "Player"},
                       {"position", {at.x, at.y}},
                       {"components",
                        {{{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}},
                         {{"type", "BoxCollider2D"}, {"size", {0.4, 0.6}}}}}});
    }
};

TEST_F(StingTest, FallsThreeUnitsASecondAndDriftsToOneSideAtChangingSpeed) {
    // The side is chosen by chance, so six stings are tried to make it likely that both are seen.
    for (int n = 0; n < 6; ++n) {
        BulletEnermy& s = Sting({0, 2});
        // One frame goes by before `random` is read and the starting position is noted, so the
        // measured steps begin with a sting already in motion.
        b.e.Frames(1);
        const float side = s.random == 0 ? 1.f : -1.f;
        float x = s.gameObject().position().x, y = s.gameObject().position().y;
        std::vector<float> steps;
        for (int f = 0; f < 30; ++f) {
            b.e.Frames(1);
            const engine::Vec3 p = s.gameObject().position();
            // Multiplied by the side, a drift to the left also counts as positive, and one range
            // check serves both.
            steps.push_back((p.x - x) * side);
            EXPECT_NEAR(y - p.y, 3.f / 60, 1e-5f);
            x = p.x, y = p.y;
        }
        for (float dx : steps) {
            EXPECT_GE(dx, 0);
            // At most 2.5 units a second, about 0.0417 a frame; the small extra allows for float
            // rounding.
            EXPECT_LE(dx, 2.5f / 60 + 1e-6f);
        }
        // Equal extremes would mean one constant speed over all 30 frames.
        EXPECT_NE(*std::min_element(steps.begin(), steps.end()),
                  *std::max_element(steps.begin(), steps.end()));
        engine::Destroy(s.gameObject());
    }
}

TEST_F(StingTest, GoesOnThePlayerAndStaysOnAShotAFlowerOrABee) {
    engine::ObjectRef onPlayer = &Sting({0, 0}).gameObject();
    Player({0, -0.1f});
    // Three units from the player, so the two groups cannot touch each other and each sting's fate
    // has one cause.
    engine::ObjectRef onOthers = &Sting({3, 0}).gameObject();
    b.Shot({3, 0});
    b.Flower(0, {3, 0});
    b.Flyer("BeeController4", {3, 0}, {{"currentPathID", 12}}, "BeePickFlower");
    b.e.Frames(3);
    EXPECT_FALSE(onPlayer);
    EXPECT_TRUE(onOthers);
}

TEST_F(StingTest, TheSpawnSwitchRemovesIt) {
    BulletEnermy& s = Sting({0, 2});
    engine::ObjectRef sting = &s.gameObject();
    b.e.Frames(1);
    TotalSpawner::instance->Unenable();
    b.e.Frames(1);
    EXPECT_FALSE(sting);
    // The reason tells this removal apart from a hit, which would leave the reference just as
    // empty.
    EXPECT_EQ(b.e.Events("sting").back()["why"], "switch");
}

TEST(CleanUpZone, RemovesWhateverEntersAndTouchesNoCount) {
    FlyerBoard b;
    // The zone covers x from -2 to 2 and y from -5.5 to -4.5, so all four objects below start
    // inside it, the player included.
    b.Make({{"name", "Zone"},
            {"layer", "Zone"},
            {"position", {0, -5}},
            {"components",
             {{{"type", "BoxCollider2D"}, {"size", {4, 1}}, {"isTrigger", true}},
              {{"type", "DestroyController"}}}}});
    // Set by hand to stand for the one flyer, so a removal that lowered the count would show as 0.
    ScoreManager::numBee4 = 1;
    engine::ObjectRef flyer = &b.Flyer("BeeController4", {0, -5}, {{"currentPathID", 12}});
    engine::ObjectRef sting = b.e->Instantiate(engine::TemplateRef{"Sting"}, {1, -5});
    engine::ObjectRef slice = b.e->Instantiate(engine::TemplateRef{"Slice"}, {-1, -5});
    engine::ObjectRef player = &b.Make(
        {{"name", "Player"},
         {"tag", "Player"},
         {"layer", "Player"},
         {"position", {1.5, -5}},
         {"components",
          {{{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}}, {{"type", "BoxCollider2D"}}}}});
    b.e.Frames(2);
    // Passes only if all three are gone; one left over makes the whole expression true.
    EXPECT_FALSE(flyer || sting || slice);
    EXPECT_TRUE(player);                  // the player's layer does not meet the zones
    EXPECT_EQ(ScoreManager::numBee4, 1);  // stays one too high until the counts are cleared
}

}  // namespace

namespace {

// A spray ends on the first thing it touches, so what it should not stop on lies on layers
// that sprays do not meet.
TEST(SprayPath, PassesStingsSlicesAndFlowersAndEndsOnTheFlyerAbove) {
    FlyerBoard b;
    ScoreManager::numBee4 = 1;
    // All on x = 0 from the bottom up: spray at -1, sting at -0.75, slice at -0.55, flower at
    // -0.35, flyer at 0. The spray has to cross the first three to reach the flyer.
    b.e->Instantiate(engine::TemplateRef{"Sting"}, {0, -0.75f});
    b.Make({{"name", "Piece"},
            {"layer", "Slice"},
            {"position", {0, -0.55}},
            {"components",
             {{{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}},
              {{"type", "BoxCollider2D"}, {"size", {0.2, 0.2}}, {"isTrigger", true}}}}});
    b.Flower(2, {0, -0.35f});
    engine::ObjectRef flyer = &b.Flyer("BeeController4", {0, 0}, {{"currentPathID", 12}});
    b.e.Frames(1);
    b.e->Instantiate(engine::TemplateRef{"Bullet"}, {0, -1});
    b.e.Frames(15);  // the flyer drifts less than its half width meanwhile
    EXPECT_FALSE(flyer);
    // The flyer must have gone through a shot, not by leaving in some other way.
    EXPECT_EQ(b.e.Events("enemy").back()["why"], "shot");
}

}  // namespace
