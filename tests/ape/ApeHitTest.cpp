#include <gtest/gtest.h>

#include "ApeScene.h"
#include "ape/Hive3Controller.h"
#include "ape/HiveSwing1.h"
#include "ape/HiveSwing2.h"
#include "player/PlayerController.h"
#include "rules/ScoreManager.h"
#include "rules/TotalSpawner.h"

namespace {

using ape_test::ApeScene;
using ape_test::kStepFrames;

constexpr int kStepUpFrames = 24;  // 0.4 s

// Hits the ape `n` times, each after the previous step up has ended.
void HitTimes(ApeScene& s, int n, const std::string& tag = "Bullet") {
    // Hit runs one frame itself, so a round takes 26 frames. The step-down timer is full again
    // after a step up, so the ape does not sink between these hits.
    for (int i = 0; i < n; ++i) {
        s.Hit(tag);
        s.Frames(kStepUpFrames + 1);
    }
}

TEST(ApeHit, EachAcceptedHitIsOneStepUpAndTwoRaiseItOneHeight) {
    struct Step {
        float y;
        int flinch, pose;
    };
    // From 1.495 in pose 1: alternately a standing and a moving step.
    const Step steps[] = {{1.495f, 5, 2}, {1.875f, 1, 0}, {1.875f, 5, 2}, {2.255f, 1, 0}};
    ApeScene s(1);
    s.SkipEntrance();
    int n = -6;
    for (const Step& step : steps) {
        SCOPED_TRACE(n);
        // In C++ -5 % 2 is -1, which counts as true, so odd values of n use BigBullet and even
        // ones Bullet.
        s.Hit(n % 2 ? "BigBullet" : "Bullet");
        EXPECT_EQ(s.ape().numStep, ++n);
        EXPECT_TRUE(s.ape().inStepUpProcess);
        EXPECT_FLOAT_EQ(s.apePos().y, step.y);
        EXPECT_EQ(s.ape().spriteCurr, step.flinch);
        s.Frames(6);
        EXPECT_EQ(s.ape().spriteCurr, step.pose);
        // With the 6 frames above this completes the 24 of a step up.
        s.Frames(18);
        EXPECT_FALSE(s.ape().inStepUpProcess);
        EXPECT_EQ(s.ape().timeToDown, 2);
        s.Frames(1);
    }
}

TEST(ApeHit, RefusesHitsDuringAStepUp) {
    ApeScene s(1);
    s.SkipEntrance();
    s.Hit();
    s.Frames(5);
    s.Hit();
    s.Frames(10);
    s.Hit("BigBullet");
    // The later hits came 6 and 17 frames after the first, inside its 24. That step is over by the
    // end of this run and numStep still shows one hit, so refused hits are not kept for later.
    s.Frames(kStepUpFrames);
    EXPECT_EQ(s.ape().numStep, -5);
    s.Hit();  // the step up has ended
    EXPECT_EQ(s.ape().numStep, -4);
}

TEST(ApeHit, OtherTagsDoNothing) {
    ApeScene s(1);
    s.SkipEntrance();
    s.Hit("Enermy");
    s.Hit("Player");
    EXPECT_EQ(s.ape().numStep, -6);
    EXPECT_FALSE(s.ape().inStepUpProcess);
}

TEST(ApeHit, FromTheLowestPoseTheFirstHitOnlyStandsItUp) {
    ApeScene s(2);
    s.SkipEntrance();
    // In scene type 2 the lowest height is 1.115: pose 3 at numStep -7, then pose 4 at -8. The
    // first hit returns to -7 at the same height; the second reaches -6 and 1.495, and only that
    // rise ends the warning.
    ASSERT_TRUE(s.RunUntil([&] { return s.ape().spriteCurr == 4; }, 2 * kStepFrames + 4));
    EXPECT_TRUE(s.ape().oneShot3);  // warning music on
    s.Hit();
    EXPECT_EQ(s.ape().spriteCurr, 5);
    s.Frames(6);
    EXPECT_EQ(s.ape().spriteCurr, 3);
    EXPECT_FLOAT_EQ(s.apePos().y, 1.115f);
    s.Frames(kStepUpFrames);
    EXPECT_TRUE(s.ape().oneShot3);
    EXPECT_FALSE(s.ape().oneShot4);
    s.Hit();
    EXPECT_FLOAT_EQ(s.apePos().y, 1.495f);
    // The music flags follow the height one frame later.
    s.Frames(1);
    EXPECT_FALSE(s.ape().oneShot3);  // level music back
    EXPECT_TRUE(s.ape().oneShot4);
}

TEST(ApeWin, TenNetHitsWinAndTheApeClimbsAway) {
    for (int scene : {1, 3}) {
        SCOPED_TRACE(scene);
        ApeScene s(scene);
        s.SkipEntrance();
        HitTimes(s, 9);
        ASSERT_FALSE(s.ape().runAway);
        EXPECT_FLOAT_EQ(s.apePos().y, 3.015f);
        EXPECT_EQ(s.ape().spriteCurr, 2);
        s.Hit();  // the tenth: still a moving step, stopped after its first pose
        EXPECT_TRUE(s.ape().runAway);
        EXPECT_EQ(s.ape().numStep, 4);
        EXPECT_FLOAT_EQ(s.apePos().y, 3.395f);
        EXPECT_EQ(s.ape().spriteCurr, 1);
        EXPECT_TRUE(s.ape().inStepUpProcess);

        // Read before the next frame, which handles the win: scoreAddTime must hold the score plus
        // the time left at this point.
        const int32_t tally = ScoreManager::score + ScoreManager::timeDown;
        s.Frames(1);
        EXPECT_TRUE(s.ape().inRunAwayProcess);
        EXPECT_EQ(ScoreManager::instance->scoreAddTime, tally);
        EXPECT_TRUE(PlayerController::instance->isWinner);
        EXPECT_TRUE(ScoreManager::instance->stopTimeDown);
        EXPECT_TRUE(TotalSpawner::instance->unEnable);
        // Two cycles of 0.07 s each rise by one step.
        const float y = s.apePos().y;
        // At 60 frames a second 0.07 s is 4.2 frames, so a cycle takes 5 and the rise of 0.38
        // takes 10.
        s.Frames(2 * 5);
        EXPECT_FLOAT_EQ(s.apePos().y, y + 0.38f);
        s.Frames(2 * 60);
        EXPECT_GT(s.apePos().y, 4.5f);  // out of the top of the field
        EXPECT_FALSE(s.ape().finalAnim);
        // Both hives have dropped.
        EXPECT_EQ(HiveSwing1::instance->GetComponent<engine::Rigidbody2D>()->bodyType(),
                  engine::BodyType::Dynamic);
        EXPECT_EQ(HiveSwing2::instance->GetComponent<engine::Rigidbody2D>()->bodyType(),
                  engine::BodyType::Dynamic);
    }
}

TEST(ApeWin, NineNetHitsWinInSceneTypeTwoAndTheApeStays) {
    ApeScene s(2, 1, /*withHive3=*/true);
    s.SkipEntrance();
    const float hive3 = Hive3Controller::instance->gameObject().position().y;
    HitTimes(s, 8);
    ASSERT_FALSE(s.ape().runAway);
    s.Hit();
    EXPECT_TRUE(s.ape().runAway);
    EXPECT_EQ(s.ape().numStep, 3);
    const int32_t tally = ScoreManager::score + ScoreManager::timeDown;
    s.Frames(1);
    EXPECT_TRUE(s.ape().oneShot);
    EXPECT_EQ(ScoreManager::instance->scoreAddTime, tally);
    EXPECT_FALSE(s.ape().inRunAwayProcess);
    EXPECT_TRUE(PlayerController::instance->isWinner);
    EXPECT_TRUE(ScoreManager::instance->stopTimeDown);
    EXPECT_TRUE(TotalSpawner::instance->unEnable);
    const engine::Vec3 won = s.apePos();
    EXPECT_FLOAT_EQ(won.y, 3.015f);
    // Five seconds cover two step periods, so a step timer still at work would have lowered the
    // ape.
    s.Frames(5 * 60);
    EXPECT_EQ(s.apePos(), won);
    EXPECT_EQ(s.ape().spriteCurr, 5);
    EXPECT_FALSE(s.ape().finalAnim);
    EXPECT_FLOAT_EQ(Hive3Controller::instance->gameObject().position().y, hive3 - 0.4f);
    EXPECT_LT(HiveSwing1::instance->gameObject().position().y, 0);  // dropped under gravity
    EXPECT_LT(HiveSwing2::instance->gameObject().position().y, 0);
}

TEST(ApeWin, StepsDownCountAgainstTheHits) {
    ApeScene s(1);
    s.SkipEntrance();
    HitTimes(s, 4);  // numStep -2
    ASSERT_TRUE(s.RunUntil([&] { return s.ape().numStep == -3; }, kStepFrames + 2));
    // From -3 six hits reach 3 and the seventh makes 4: eleven hits less one step down are ten net
    // hits.
    HitTimes(s, 6);  // numStep 3: not yet
    EXPECT_FALSE(s.ape().runAway);
    s.Hit();
    EXPECT_TRUE(s.ape().runAway);
}

TEST(ApeWin, NoWinInOtherSceneTypes) {
    ApeScene s(4);
    s.SkipEntrance();
    // Fourteen hits pass both winning tallies, 3 and 4, and end at -6 + 14 = 8.
    HitTimes(s, 14);
    EXPECT_EQ(s.ape().numStep, 8);
    s.Frames(1);
    EXPECT_FALSE(s.ape().runAway);
    EXPECT_FALSE(PlayerController::instance->isWinner);
}

}  // namespace
