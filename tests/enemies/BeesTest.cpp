/*
 * Places single bees on a row of waypoints and checks how they react to shots, to their place on
 * the path and to the spawn switch. Position and currentPathID together decide what a bee does, so
 * tests set both to start it at a chosen stage instead of flying it there. Shots are real objects
 * put on top of the bee, and a frame must run before their effect can be read. Score and bee
 * counts are static ScoreManager fields, so scores are compared as differences and counts are set
 * beforehand.
 */
#include <gtest/gtest.h>

#include "enemies/BeeController2.h"
#include "enemies/BeeController3.h"
#include "enemies/FlyerBoard.h"
#include "enemies/SliceController.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "rules/TotalSpawner.h"

namespace {

using enemies_test::FlyerBoard;
using enemies_test::json;

class SplittingBeeTest : public ::testing::Test {
protected:
    FlyerBoard b;

    // A splitting bee over the garden, heading for waypoint 12; then, for `index` above
    // 12, put on the point before waypoint `index` and heading for it.
    BeeController2& Bee(int index = 12) {
        // Starts at one, so that the bee's removal shows as zero.
        ScoreManager::numBee2 = 1;
        engine::GameObject& go = b.Flyer("BeeController2", {-10 + 11 * 0.5f, 0},
                                         {{"currentPathID", 12}, {"slice", "Slice"}});
        b.e.Frames(1);
        auto& bee = *go.GetComponent<BeeController2>();
        // A later index is reached by way of 12: the bee lives one frame there before it is moved.
        // For 52 the new x is -10 + 51 * 0.5 = 15.5.
        if (index > 12) {
            go.SetPosition({-10 + (index - 1) * 0.5f, 0});
            bee.currentPathID = index;
            b.e.Frames(1);
        }
        return bee;
    }
    // One frame with a spray on the bee; the spray is gone afterwards.
    void ShootAt(BeeController2& bee, const char* tag = "Bullet") {
        // The position is read before the frame runs, since the hit may remove the bee. Destroying
        // the shot afterwards makes the next call a contact of its own.
        engine::GameObject& shot = b.Shot(bee.gameObject().position().xy(), tag);
        b.e.Frames(1);
        engine::Destroy(shot);
    }
    std::vector<SliceController*> Slices() {
        std::vector<SliceController*> out;
        b.e->world.ForEach([&](engine::GameObject& go) {
            if (auto* s = go.GetComponent<SliceController>()) out.push_back(s);
        });
        return out;
    }
};

TEST_F(SplittingBeeTest, FirstSmallShotChangesItsColourTheSecondSplitsItAndPays) {
    BeeController2& bee = Bee();
    // The reference turns false once its object is gone, so it can still be tested after the
    // second shot, when bee itself must no longer be used.
    engine::ObjectRef go = &bee.gameObject();
    const int before = ScoreManager::score;
    ShootAt(bee);
    EXPECT_TRUE(bee.beeState2);
    EXPECT_EQ(ScoreManager::score, before);
    EXPECT_EQ(b.Plays("beechangecolor"), 1);
    ShootAt(bee);
    b.e.Frames(1);
    EXPECT_FALSE(go);
    EXPECT_EQ(ScoreManager::score - before, 400);
    EXPECT_EQ(ScoreManager::numBee2, 0);
    EXPECT_EQ(b.Plays("beeslice"), 1);
    const std::vector<SliceController*> slices = Slices();
    ASSERT_EQ(slices.size(), 4u);
    // Indexed by slice ID minus one: 1 and 2 fly out wide as a mirrored pair, 3 and 4 fly closer
    // together and faster downwards.
    const engine::Vec2 expected[] = {{-4.63f, -3.8f}, {4.63f, -3.8f}, {2.8f, -6}, {-2.8f, -6}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(slices[i]->SliceID, i + 1);
        const engine::Vec2 v = slices[i]->GetComponent<engine::Rigidbody2D>()->velocity();
        EXPECT_NEAR(v.x, expected[i].x, 0.01f) << i;
        EXPECT_NEAR(v.y, expected[i].y, 0.3f) << i;  // a frame of gravity may be in it
    }
}

TEST_F(SplittingBeeTest, ABigShotRemovesItUnpaidAndSilentBeforeOrAfterTheChange) {
    for (bool changed : {false, true}) {
        BeeController2& bee = Bee();
        engine::ObjectRef go = &bee.gameObject();
        if (changed) ShootAt(bee);
        // Read after the small shot, so the comparison measures the big shot alone.
        const int before = ScoreManager::score;
        ShootAt(bee, "BigBullet");
        b.e.Frames(1);
        EXPECT_FALSE(go) << changed;
        EXPECT_EQ(ScoreManager::score, before) << changed;
        EXPECT_EQ(ScoreManager::numBee2, 0) << changed;
    }
    // One board serves both rounds, so these counts cover the unchanged and the changed bee.
    EXPECT_EQ(b.Plays("beeslice") + b.Plays("beedie"), 0);
    EXPECT_TRUE(Slices().empty());
}

TEST_F(SplittingBeeTest, IgnoresShotsOnTheWayInAndOut) {
    for (int index : {5, 52}) {
        // Bee() starts at 12 and moves only to later points, so a bee on its way in is made
        // directly, at x = -10 + 4 * 0.5 = -8.
        BeeController2& bee =
            index < 12 ? *b.Flyer("BeeController2", {-10 + 4 * 0.5f, 0}, {{"currentPathID", index}})
                              .GetComponent<BeeController2>()
                       : Bee(index);
        b.e.Frames(1);
        EXPECT_FALSE(bee.enableToCol) << index;
        ShootAt(bee);
        ShootAt(bee, "BigBullet");
        EXPECT_FALSE(bee.beeState2) << index;
        EXPECT_FALSE(bee.gone()) << index;
        engine::Destroy(bee.gameObject());
        b.e.Frames(1);
    }
}

TEST(DashingBee, DashesOverTheLegFromPoint28To29) {
    FlyerBoard b;
    ScoreManager::beeSpeed3 = 1.5f;
    engine::GameObject& go =
        b.Flyer("BeeController3", {-10 + 27 * 0.5f, 0}, {{"currentPathID", 28}});
    BeeController3& bee = *go.GetComponent<BeeController3>();
    b.e.Frames(1);
    while (bee.currentPathID == 28) b.e.Frames(1);
    // The speed has changed by the end of the frame in which 29 becomes the target. At 10/60 =
    // 0.167 a frame, a leg of half a unit lasts about three frames, so the single frame measured
    // next lies within the dash.
    EXPECT_FLOAT_EQ(bee.speed, 10);
    const float x = go.position().x;
    b.e.Frames(1);
    EXPECT_NEAR(go.position().x - x, 10.f / 60, 1e-4f);
    while (bee.currentPathID == 29) b.e.Frames(1);
    // After the dash the speed is neither 10 nor the 1.5 set at the top.
    EXPECT_FLOAT_EQ(bee.speed, 1.17f);
}

TEST(DashingBee, OneShotOfEitherKindPays) {
    for (const char* tag : {"Bullet", "BigBullet"}) {
        FlyerBoard b;
        ScoreManager::numBee3 = 1;
        engine::ObjectRef go = &b.Flyer("BeeController3", {0, 0}, {{"currentPathID", 12}});
        b.e.Frames(1);
        const int before = ScoreManager::score;
        b.Shot({0, 0}, tag);
        b.e.Frames(2);
        EXPECT_FALSE(go) << tag;
        EXPECT_EQ(ScoreManager::score - before, 500) << tag;
        EXPECT_EQ(ScoreManager::numBee3, 0) << tag;
        EXPECT_EQ(b.Plays("beedie"), 1) << tag;
    }
}

TEST(DashingBee, TheSpawnSwitchRemovesBothBeesUnpaidAndLogsOnce) {
    FlyerBoard b;
    ScoreManager::numBee2 = ScoreManager::numBee3 = 1;
    engine::ObjectRef dash = &b.Flyer("BeeController3", {-10, 0});
    engine::ObjectRef split = &b.Flyer("BeeController2", {-10, 0});
    b.e.Frames(1);
    const int before = ScoreManager::score;
    TotalSpawner::instance->Unenable();
    b.e.Frames(3);
    EXPECT_FALSE(dash || split);
    EXPECT_EQ(ScoreManager::numBee2 + ScoreManager::numBee3, 0);
    EXPECT_EQ(ScoreManager::score, before);
    int logs = 0;
    // The comparison adds 0 or 1, so this counts exact matches. Two bees go and three frames pass,
    // yet the text may appear only once.
    for (auto& ev : b.e.Events("log")) logs += ev["text"] == "bee3";
    EXPECT_EQ(logs, 1);
}

}  // namespace

namespace {

// The splitting bee's look on the way out tells whether it changed colour.
TEST(SplittingBeeLook, OnTheWayOutAChangedBeeKeepsItsChangedColour) {
    for (bool changed : {false, true}) {
        FlyerBoard b;
        // Made with a sprite and an Animator, because the check reads the name of the animator's
        // state.
        engine::GameObject& go =
            b.Make({{"name", "SplitBee"},
                    {"tag", "Enermy"},
                    {"layer", "Flyer"},
                    {"position", {-10 + 11 * 0.5, 0}},
                    {"components",
                     {{{"type", "SpriteRenderer"}, {"sprite", "flyers/splitbee1a"}},
                      {{"type", "Animator"}, {"controller", "SplitBee"}},
                      {{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}},
                      {{"type", "BoxCollider2D"}, {"size", {0.36, 0.3}}, {"isTrigger", true}},
                      {{"type", "BeeController2"},
                       {"currentPathID", 12},
                       {"PathToFollow", FlyerBoard::Paths(29)}}}}});
        auto& bee = *go.GetComponent<BeeController2>();
        b.e.Frames(10);
        if (changed) {
            engine::GameObject& shot = b.Shot(go.position().xy());
            b.e.Frames(1);
            engine::Destroy(shot);
            ASSERT_TRUE(bee.beeState2);
        }
        go.SetPosition({-10 + 51 * 0.5, 0});
        // Position and target change together: the bee sits on point 51 and heads for 52. The
        // final b in the expected state marks a bee that was hit before.
        bee.currentPathID = 52;
        b.e.Frames(6);  // past the last reset of the over-the-garden trigger
        EXPECT_EQ(go.GetComponent<engine::Animator>()->state(),
                  changed ? "Bee2FlyAnim5b" : "Bee2FlyAnim5");
    }
}

}  // namespace
