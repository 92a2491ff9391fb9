#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/physics/Physics2D.h"
#include "rules/FlowerController.h"
#include "rules/FlowerManager.h"
#include "rules/ScoreManager.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;
namespace Physics2D = engine::Physics2D;

const std::string kFixture = std::string(GRUMBO_TEST_FIXTURES) + "/garden/flowers";

// Scene 1 of the fixture: a ScoreManager, a sound registry without entries, the "Perfect"
// display, the garden bed on "Ground5" (top at y -3.7), a floor on layer 12 at y -3 and the
// garden with five flowers standing on the bed; scene 2 is where the next level goes.
class FlowerTest : public ::testing::Test {
protected:
    TestEngine e{kFixture};

    void SetUp() override {
        e->LoadSceneNow(1);
        e.Frames(1);
    }
    engine::GameObject& FlowerObject(int n) { return *engine::Find("Flower" + std::to_string(n)); }
    FlowerController& Flower(int n) { return *FlowerObject(n).GetComponent<FlowerController>(); }
    FlowerManager& Garden() { return *FlowerManager::instance; }

    // A stand-in for a flower-stealing flyer: a small trigger box, tagged as a flyer that grabs.
    engine::GameObject& Carrier(engine::Vec3 at, const std::string& tag = "BeePickFlower") {
        nlohmann::json desc = {
            {"name", "Carrier"},
            {"tag", tag},
            {"position", {at.x, at.y}},
            {"components",
             {{{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}},
              {{"type", "BoxCollider2D"}, {"size", {0.3, 0.3}}, {"isTrigger", true}}}}};
        return *e->Instantiate(desc);
    }
    // Picks flower `n` with a carrier put on it, then carries it to `to`.
    engine::GameObject& PickAndCarry(int n, engine::Vec3 to) {
        const engine::Vec3 at = FlowerObject(n).position();
        engine::GameObject& carrier = Carrier({at.x, at.y + 0.3f});
        e.Frames(2);
        carrier.SetPosition(to);
        e.Frames(1);
        return carrier;
    }
    // Runs frames until `done` holds, at most `limit`; returns how many were run.
    template <class F>
    int FramesUntil(F done, int limit) {
        int n = 0;
        while (!done() && n < limit) {
            e.Frames(1);
            ++n;
        }
        return n;
    }
    int Plays(const std::string& name) {
        int n = 0;
        for (auto& ev : e.Events("play")) n += ev["name"] == name;
        return n;
    }
};

TEST_F(FlowerTest, EachFlowerHasItsOwnLayer) {
    const int expected[] = {9, 13, 14, 15, 16};
    for (int id = 0; id < 5; ++id) EXPECT_EQ(FlowerController::LayerOf(id), expected[id]) << id;
    EXPECT_EQ(FlowerController::LayerOf(-1), -1);
    EXPECT_EQ(FlowerController::LayerOf(5), -1);
}

TEST_F(FlowerTest, FirstFrameTakesThePlaceAndAllowsPicking) {
    FlowerController& f = Flower(3);
    EXPECT_TRUE(f.canBePick);
    EXPECT_EQ(f.firstPos, engine::Vec3(0, -3.7f));
    EXPECT_TRUE(f.myBody && f.myCol && f.anim);
}

TEST_F(FlowerTest, OnlyAGrabbingFlyerPicksAFlower) {
    const engine::Vec3 at = FlowerObject(2).position();
    Carrier({at.x, at.y + 0.3f}, "Enermy");
    e.Frames(3);
    EXPECT_FALSE(Flower(2).bePick);
    EXPECT_TRUE(Flower(2).canBePick);

    engine::GameObject& grabber = Carrier({at.x, at.y + 0.3f});
    e.Frames(2);
    EXPECT_TRUE(Flower(2).bePick);
    EXPECT_FALSE(Flower(2).canBePick);
    EXPECT_EQ(Flower(2).beePickFlower.get(), &grabber);
}

TEST_F(FlowerTest, ACarriedFlowerHangsBelowItsCarrierAndSwings) {
    engine::GameObject& carrier = PickAndCarry(1, {0.5f, 1.0f});
    carrier.SetPosition({0.7f, 1.4f, 0});
    e.Frames(1);
    const engine::Vec3 p = FlowerObject(1).position();
    EXPECT_FLOAT_EQ(p.x, 0.7f);
    EXPECT_FLOAT_EQ(p.y, 1.4f - 0.15f);
    EXPECT_TRUE(Flower(1).oneShot);
    EXPECT_EQ(Flower(1).anim->state(), "Swing");

    // A second flyer meeting the carried flower does not take it over.
    engine::GameObject& other = Carrier({0.7f, 1.25f});
    e.Frames(2);
    EXPECT_EQ(Flower(1).beePickFlower.get(), &carrier);
    (void)other;
}

TEST_F(FlowerTest, ADroppedFlowerFallsThroughTheFloorLandsAndIsBackASecondLater) {
    const int layer = FlowerController::LayerOf(2);  // flower 3 has id 2
    engine::GameObject& carrier = PickAndCarry(3, {0.4f, -1.5f});
    engine::Destroy(carrier);  // the carrier is shot: gone at the end of the frame
    e.Frames(3);
    FlowerController& f = Flower(3);
    ASSERT_TRUE(f.inFallProcess);
    EXPECT_FALSE(f.bePick);
    EXPECT_FALSE(f.myCol->isTrigger);
    EXPECT_EQ(f.myBody->gravityScale, 1.f);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(layer, 12));
    EXPECT_EQ(f.anim->state(), "Idle");
    EXPECT_FALSE(f.oneShot);

    // While it falls it cannot be picked, and air time does not count.
    Carrier({0.4f, -2.2f});
    const int toGround = FramesUntil([&] { return f.timeForOrigin > 0; }, 300);
    EXPECT_GT(toGround, 10);
    EXPECT_FALSE(f.bePick);
    EXPECT_LT(FlowerObject(3).position().y, -3.0f) << "passed through the layer-12 floor";

    // One second of ground contact, then back in its place as a standing flower.
    const int onGround = FramesUntil([&] { return !f.inFallProcess; }, 300);
    EXPECT_NEAR(onGround, 59, 1);
    EXPECT_NEAR(FlowerObject(3).position().x, f.firstPos.x, 1e-5);
    EXPECT_NEAR(FlowerObject(3).position().y, f.firstPos.y, 1e-5);
    EXPECT_TRUE(f.canBePick);
    EXPECT_TRUE(f.myCol->isTrigger);
    EXPECT_EQ(f.myBody->gravityScale, 0.f);
    EXPECT_EQ(f.timeForOrigin, 0.f);
    EXPECT_FALSE(f.beePickFlower);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(layer, 12));
}

TEST_F(FlowerTest, GroundTimeAddsUpOverBouncesAndAirTimeKeepsIt) {
    engine::GameObject& carrier = PickAndCarry(2, {-0.9f, -3.2f});
    engine::Destroy(carrier);
    e.Frames(3);
    FlowerController& f = Flower(2);
    FramesUntil([&] { return f.timeForOrigin > 0; }, 300);
    e.Frames(29);  // 30 frames on the ground
    const float half = f.timeForOrigin;
    EXPECT_NEAR(half, 0.5f, 0.02f);
    // Knocked back up into the air: the count waits, it does not start again.
    FlowerObject(2).SetPosition({-0.9f, -3.2f});
    e.Frames(5);
    EXPECT_EQ(f.timeForOrigin, half);
    EXPECT_TRUE(f.inFallProcess);
    FramesUntil([&] { return f.timeForOrigin > half; }, 300);
    const int rest = FramesUntil([&] { return !f.inFallProcess; }, 300);
    EXPECT_NEAR(rest, 29, 1);
}

TEST_F(FlowerTest, AFlowerWithoutALayerOfItsOwnSwitchesNoContacts) {
    Flower(4).flowerID = 7;
    engine::GameObject& carrier = PickAndCarry(4, {0.9f, -2.0f});
    engine::Destroy(carrier);
    e.Frames(2);
    ASSERT_TRUE(Flower(4).inFallProcess);
    for (int layer = 0; layer < 32; ++layer)
        EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(layer, 12)) << layer;
}

TEST_F(FlowerTest, AllFiveKeptPayFiveTimesThenTheFullGardenBonus) {
    ScoreManager::score = 1000;
    Garden().AddScoreFlower();
    EXPECT_EQ(Garden().numChild, 5);
    // Each flower takes 0.2 s: paid 0.1 s into its run.
    const int paidAt[] = {6, 18, 30, 42, 54};
    int frame = 0;
    for (int i = 0; i < 5; ++i) {
        e.Frames(paidAt[i] - 1 - frame);
        EXPECT_EQ(ScoreManager::score, 1000 + 500 * i) << "flower " << i;
        e.Frames(1);
        frame = paidAt[i];
        EXPECT_EQ(ScoreManager::score, 1000 + 500 * (i + 1)) << "flower " << i;
    }
    EXPECT_TRUE(ScoreManager::addFullFlower);
    EXPECT_EQ(Plays("addscoreflower"), 5);
    e.Frames(1);
    EXPECT_EQ(engine::FindWithTag("flower"), nullptr);

    // The run of the fifth flower ends 0.1 s after its payment; the next level 1.5 s later.
    e.Frames(60 + 90 - 1 - (frame + 1));
    EXPECT_EQ(ScoreManager::numLevel, 1);
    e.Frames(1);
    EXPECT_EQ(ScoreManager::numLevel, 2);
    EXPECT_EQ(ScoreManager::score, 1000 + 2500 + 3000);
    EXPECT_FALSE(ScoreManager::addFullFlower);
}

TEST_F(FlowerTest, ThreeKeptPayThreeTimesWithoutTheBonus) {
    engine::Destroy(FlowerObject(2));  // carried off by flyers
    engine::Destroy(FlowerObject(5));
    e.Frames(1);
    ScoreManager::score = 1000;
    Garden().AddScoreFlower();
    EXPECT_EQ(Garden().numChild, 3);
    EXPECT_EQ(Garden().flower1.get(), &FlowerObject(1));
    EXPECT_EQ(Garden().flower3.get(), &FlowerObject(4));
    EXPECT_FALSE(Garden().flower4);
    e.Frames(3 * 12 + 90);
    EXPECT_EQ(ScoreManager::score, 2500);
    EXPECT_FALSE(ScoreManager::addFullFlower);
    EXPECT_EQ(ScoreManager::numLevel, 2);
    EXPECT_EQ(Plays("addscoreflower"), 3);
}

TEST_F(FlowerTest, AnEmptyGardenStillLeadsToTheNextLevel) {
    for (int n = 1; n <= 5; ++n) engine::Destroy(FlowerObject(n));
    e.Frames(1);
    ScoreManager::score = 1000;
    Garden().AddScoreFlower();
    EXPECT_EQ(Garden().numChild, 0);
    // One silent run of 0.2 s, then the next level after 1.5 s.
    e.Frames(12 + 90 - 1);
    EXPECT_EQ(ScoreManager::numLevel, 1);
    e.Frames(1);
    EXPECT_EQ(ScoreManager::numLevel, 2);
    EXPECT_EQ(ScoreManager::score, 1000);
    EXPECT_EQ(Plays("addscoreflower"), 0);
}

TEST_F(FlowerTest, RepeatedCallsChangeNothing) {
    ScoreManager::score = 1000;
    Garden().AddScoreFlower();
    e.Frames(20);
    Garden().AddScoreFlower();  // during the tally
    e.Frames(80);
    Garden().AddScoreFlower();  // after it, while the next level is waiting
    e.Frames(80);
    EXPECT_EQ(Garden().number, 5);
    EXPECT_EQ(Plays("addscoreflower"), 5);
    EXPECT_EQ(ScoreManager::numLevel, 2);
    EXPECT_EQ(ScoreManager::score, 1000 + 2500 + 3000);
}

TEST_F(FlowerTest, AFlowerStillInTheAirWhenTheTallyStartsCountsAsSurviving) {
    engine::GameObject& carrier = PickAndCarry(5, {1.0f, -1.0f});
    engine::Destroy(carrier);  // the spawn switch removes the flyers
    e.Frames(2);
    ASSERT_TRUE(Flower(5).inFallProcess);
    ScoreManager::score = 1000;
    Garden().AddScoreFlower();
    e.Frames(60);
    EXPECT_EQ(ScoreManager::score, 3500);
    EXPECT_TRUE(ScoreManager::addFullFlower);
}

TEST_F(FlowerTest, AFlowerGoneAfterTheListWasTakenIsNotPaid) {
    ScoreManager::score = 1000;
    Garden().AddScoreFlower();
    engine::Destroy(FlowerObject(5));
    e.Frames(60);
    EXPECT_EQ(ScoreManager::score, 3000);
    EXPECT_EQ(Plays("addscoreflower"), 4);
    EXPECT_FALSE(ScoreManager::addFullFlower);
}

}  // namespace
