#include <gtest/gtest.h>

#include "ApeScene.h"
#include "player/PlayerController.h"
#include "rules/ScoreManager.h"
#include "rules/TotalSpawner.h"

namespace {

using ape_test::ApeScene;
using ape_test::kHeightTolerance;
using ape_test::kStepFrames;

// Frames from the end of the entrance to the frame in which the ape lets go, and its
// height just before. The step timer counts 2 s of frame times per step, which may take
// one frame more than 2 s.
int FramesToFall(ApeScene& s, float* heldAt = nullptr) {
    s.SkipEntrance();
    const int end = s.frame();
    float y = s.apePos().y;
    for (int i = 0; i < 20 * 60; ++i) {
        y = s.apePos().y;
        s.Frames(1);
        if (s.ape().finalAnim) {
            if (heldAt) *heldAt = y;
            return s.frame() - end;
        }
    }
    return -1;
}

struct FallCase {
    int scene;
    int steps;  // timer periods until the fall: steps down, then one more expiry
    float lowest;
};

TEST(ApeDescent, FallsOnThePlayerWhenNeverHit) {
    const FallCase cases[] = {{1, 7, 0.355f}, {3, 7, 0.355f}, {2, 3, 1.115f}};
    for (const FallCase& c : cases) {
        SCOPED_TRACE(c.scene);
        ApeScene s(c.scene);
        float heldAt = 0;
        const int frames = FramesToFall(s, &heldAt);
        EXPECT_GE(frames, c.steps * kStepFrames);  // 14 s, or 6 s in scene type 2
        EXPECT_LE(frames, c.steps * (kStepFrames + 1));
        EXPECT_NEAR(heldAt, c.lowest, kHeightTolerance);
        EXPECT_EQ(s.ape().spriteCurr, 6);
        EXPECT_EQ(s.ape().numStep, -6 - (c.steps - 1));
        EXPECT_TRUE(s.ape().inFallProcess);
        EXPECT_EQ(s.ape().myBody->bodyType(), engine::BodyType::Dynamic);
        EXPECT_FLOAT_EQ(s.ape().myBody->gravityScale, 1.3f);
        EXPECT_TRUE(PlayerController::instance->isDead);
        EXPECT_TRUE(PlayerController::instance->dieByGrumbo);
        EXPECT_TRUE(TotalSpawner::instance->unEnable);
    }
}

TEST(ApeDescent, StepsAlternateMovingAndStandingDownToTheLowestPose) {
    struct Step {
        float y;
        int pose;
    };
    struct Case {
        int scene;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {1, {{1.115f, 5}, {1.115f, 1}, {0.735f, 5}, {0.735f, 1}, {0.355f, 3}, {0.355f, 4}}},
        {2, {{1.115f, 3}, {1.115f, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ApeScene s(c.scene);
        s.SkipEntrance();
        int last = s.frame();  // the entrance's end, then each step down
        for (const Step& step : c.steps) {
            const int before = s.ape().numStep;
            ASSERT_TRUE(s.RunUntil([&] { return s.ape().numStep != before; }, kStepFrames + 2));
            EXPECT_GE(s.frame() - last, kStepFrames);
            last = s.frame();
            EXPECT_NEAR(s.apePos().y, step.y, kHeightTolerance);
            EXPECT_EQ(s.ape().spriteCurr, step.pose);
            EXPECT_EQ(s.ape().timeToDown, 2);
        }
    }
}

TEST(ApeDescent, FlashesSeventeenTimesWhileDroppingOntoTheGround) {
    ApeScene s(2);
    ASSERT_GT(FramesToFall(s), 0);
    const int fall = s.frame();
    const float top = s.apePos().y;
    std::vector<std::pair<int, int>> shown;  // frame after the fall, pose
    int pose = s.ape().spriteCurr;
    float y = top;
    for (int i = 0; i < 6 * 60; ++i) {
        s.Frames(1);
        EXPECT_LE(s.apePos().y, y + 1e-3f);  // the solver settles it by a hair on landing
        if (i == 0) {
            EXPECT_LT(s.apePos().y, top);
        }
        y = s.apePos().y;
        if (s.ape().spriteCurr != pose)
            shown.emplace_back(s.frame() - fall, pose = s.ape().spriteCurr);
    }
    // Two seconds on pose 6, then 7 and 6 in turn every 0.2 s, ending on 6 after 5.4 s.
    ASSERT_EQ(shown.size(), 18u);
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i].first, 120 + 12 * static_cast<int>(i));
        EXPECT_EQ(shown[i].second, i % 2 == 0 ? 7 : 6);
    }
    EXPECT_TRUE(s.ape().grumboFallDone);
    // Its solid box lands on the board's floor (top at -3.4) instead of leaving the field,
    // so the flashes are seen.
    EXPECT_NEAR(s.apePos().y - 0.1f - 0.65f, -3.4f, 0.02f);
}

TEST(ApeDescent, OtherSceneTypesNeverMoveTheApeDown) {
    ApeScene s(4);  // scene of no known type
    s.SkipEntrance();
    EXPECT_FLOAT_EQ(s.apePos().y, 2.635f);
    EXPECT_EQ(s.ape().spriteCurr, 0);
    EXPECT_EQ(s.ape().numStep, -6);
    s.Frames(10 * kStepFrames);
    EXPECT_FLOAT_EQ(s.apePos().y, 2.635f);
    EXPECT_FALSE(s.ape().finalAnim);
}

// Runs to the end of the first throw; false if none came.
bool RunToThrow(ApeScene& s) {
    return s.RunUntil([&] { return s.ape().inThroughProcess; }, kStepFrames + 2);
}

TEST(ApeThrow, GoesToOneSideForASecondThenStepsDownFromWhereItWas) {
    bool seen[2] = {false, false};
    for (uint64_t seed = 1; seed <= 12 && !(seen[0] && seen[1]); ++seed) {
        SCOPED_TRACE(seed);
        ApeScene s(1, seed);
        s.SkipEntrance();
        ScoreManager::throughCoconutFrequenc = -1;  // every draw throws
        ASSERT_TRUE(RunToThrow(s));
        const bool left = s.apePos().x > 0;
        seen[left ? 0 : 1] = true;
        EXPECT_FLOAT_EQ(s.apePos().x, left ? 0.058f : -0.058f);
        EXPECT_FLOAT_EQ(s.apePos().y, 1.495f);
        EXPECT_EQ(s.ape().spriteCurr, left ? 9 : 10);
        EXPECT_FALSE(s.ape().canBeShot);
        s.Frames(30);
        EXPECT_EQ(s.ape().spriteCurr, left ? 8 : 11);
        s.Frames(29);
        EXPECT_FLOAT_EQ(s.apePos().x, left ? 0.058f : -0.058f);
        s.Frames(1);  // one second after the start: back, and one step down
        EXPECT_FLOAT_EQ(s.apePos().x, 0);
        EXPECT_FLOAT_EQ(s.apePos().y, 1.115f);
        EXPECT_EQ(s.ape().spriteCurr, 5);
        EXPECT_TRUE(s.ape().canBeShot);
        EXPECT_TRUE(s.ape().inThroughProcess);
        s.Frames(30);
        EXPECT_FALSE(s.ape().inThroughProcess);
    }
    EXPECT_TRUE(seen[0]);
    EXPECT_TRUE(seen[1]);
}

TEST(ApeThrow, NeverThrowsFromTheLowerHeights) {
    ApeScene s(1);
    s.SkipEntrance();
    ScoreManager::throughCoconutFrequenc = -1;
    ASSERT_TRUE(RunToThrow(s));
    s.Frames(90);  // the throw ends at 1.115
    int throws = 0;
    const bool fell = s.RunUntil(
        [&] {
            throws += s.ape().inThroughProcess;
            return s.ape().finalAnim;
        },
        7 * (kStepFrames + 1));
    EXPECT_TRUE(fell);
    EXPECT_EQ(throws, 0);
}

TEST(ApeThrow, NeverThrowsAtTheHighestFrequencySetting) {
    ApeScene s(1);
    s.SkipEntrance();
    ScoreManager::throughCoconutFrequenc = 9;
    for (int i = 0; i < 4 * (kStepFrames + 1); ++i) {
        s.Frames(1);
        ASSERT_FALSE(s.ape().inThroughProcess);
    }
    EXPECT_FLOAT_EQ(s.apePos().y, 0.735f);
}

TEST(ApeThrow, RefusesHitsWhileThrowing) {
    ApeScene s(1);
    s.SkipEntrance();
    ScoreManager::throughCoconutFrequenc = -1;
    ASSERT_TRUE(RunToThrow(s));
    const int steps = s.ape().numStep;
    s.Frames(10);
    s.Hit();
    s.Frames(20);
    s.Hit("BigBullet");
    EXPECT_EQ(s.ape().numStep, steps);
    EXPECT_FALSE(s.ape().inStepUpProcess);
}

}  // namespace

namespace {

// In the game's own level scene the fallen ape lies on the garden bed, in view, until the
// board is reset.
TEST(ApeDescent, InTheLevelSceneTheFallenApeRestsOnTheGround) {
    testing_support::TestEngine e{testing_support::CalmAssets()};  // only the ape comes down
    e->LoadSceneNow(1);
    float lowest = 10;
    for (int i = 0; i < 25 * 60; ++i) {
        e.Frames(1);
        if (auto* ape = KingGrumboController::instance.get())
            lowest = std::min(lowest, ape->gameObject().position().y);
    }
    EXPECT_LT(lowest, -1.5f);  // it did fall
    EXPECT_GT(lowest, -2.3f);  // and stopped on the bed (-2.9) instead of leaving the field
}

}  // namespace
