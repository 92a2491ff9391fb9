#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "player/PlayerScene.h"
#include "rules/GameManagerController.h"
#include "support/CaseName.h"

namespace {

using engine::Key;
using player_test::PlayerScene;

// 0.09 s a step: the slide needs 6 frames of 1/60 s, a hop's rise or a fall (0.54 s) 33.
constexpr int kStepFrames = 6;
constexpr int kRiseFrames = 33;

struct WalkCase {
    const char* name;
    Key key;
    float dx;
    std::vector<int> frames;
    const char* firstSprite;
};

class Walking : public testing::TestWithParam<WalkCase> {};

TEST_P(Walking, StepsOfPointTwoEverySpeedSecondsThroughTheWalkCycle) {
    const WalkCase& c = GetParam();
    PlayerScene s;
    const uint64_t start = s.frame() + 1;
    s.Down(c.key);
    s.Frames(6 * kStepFrames - 1);

    // A step ends by showing its walk frame, as the next begins: one walk frame per 6 frames, 0.2
    // further each time.
    auto ends = s.FrameChanges(start);
    ASSERT_EQ(ends.size(), c.frames.size());
    for (size_t i = 0; i < ends.size(); ++i) {
        EXPECT_EQ(ends[i].second, c.frames[i]) << "step " << i;
        EXPECT_EQ(ends[i].first, start + kStepFrames * (i + 1)) << "step " << i;
    }
    // Five steps done and the sixth five frames in, at 1/60 s of its 0.09 s each.
    EXPECT_NEAR(s.pos().x, c.dx * 5 + c.dx * 5 / (60 * 0.09f), 1e-4);
    EXPECT_EQ(s.p->animRight, c.dx > 0);

    s.Up(c.key);
    s.Frames(kStepFrames + 1);  // the step under way finishes, no other starts
    EXPECT_NEAR(s.pos().x, c.dx * 6, 1e-4);
    EXPECT_FALSE(s.p->inMoveProcess);
    EXPECT_EQ(s.shown(), std::string(c.firstSprite));
}

INSTANTIATE_TEST_SUITE_P(BothWays, Walking,
                         testing::Values(WalkCase{"Right", Key::Right, 0.2f, {8, 6, 4, 2, 8}, "R6"},
                                         WalkCase{"Left", Key::Left, -0.2f, {2, 4, 6, 8, 2}, "L4"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Walking, OnScreenButtonWalksLikeTheKeyAndReleaseStopsAfterTheStep) {
    PlayerScene s;
    s.p->MoveOnRight();
    s.Frames(2 * kStepFrames);
    s.p->UnClickButton();
    s.Frames(2 * kStepFrames);
    EXPECT_NEAR(s.pos().x, 0.4f, 1e-5);
    EXPECT_FALSE(s.p->inMoveProcess);
}

TEST(Walking, WhereAFloorLayerOfTheChainMissesEachStepWaitsOneFrame) {
    // On the second floor the bottom floor's layer is not under the feet, so the chained
    // repeat fails and the next step starts from the following frame's input.
    PlayerScene s;
    s.Place(1.2f, 0.7f, true);
    s.Frames(1);
    const uint64_t start = s.frame() + 1;
    s.Down(Key::Right);
    s.Frames(3 * (kStepFrames + 1));
    auto ends = s.FrameChanges(start);
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_EQ(ends[1].first - ends[0].first, uint64_t{kStepFrames + 1});
    EXPECT_EQ(ends[2].first - ends[1].first, uint64_t{kStepFrames + 1});
    EXPECT_FLOAT_EQ(s.pos().y, 0.7f);
}

TEST(Walking, StopsAtTheSideLimitAndABlockedStepKeepsTheFacing) {
    PlayerScene s;
    s.Place(1.2f, 0);
    s.Down(Key::Right);
    s.Seconds(1);
    EXPECT_NEAR(s.pos().x, 1.8f, 1e-4);  // 1.8 + the probe's 0.3 reaches the limit at 2.05
    EXPECT_FALSE(s.p->inMoveProcess);
    s.Up(Key::Right);
    s.Frames(1);

    // Facing left at the limit, Right starts nothing and turns nothing.
    s.p->animRight = false;
    const uint64_t from = s.frame() + 1;
    s.Down(Key::Right);
    s.Seconds(0.5);
    EXPECT_FALSE(s.p->animRight);
    EXPECT_TRUE(s.EventsFrom("player", from).empty());

    s.Up(Key::Right);
    s.Down(Key::Left);
    s.Frames(kStepFrames);
    EXPECT_NEAR(s.pos().x, 1.6f, 1e-4);
}

TEST(Hop, WithNoFloorAboveRisesSettlesAndDropsBack) {
    PlayerScene s;
    const uint64_t start = s.frame() + 1;
    s.Down(Key::Up);
    s.Frames(1);
    s.Up(Key::Up);
    s.Seconds(1.2);
    EXPECT_NEAR(s.pos().y, 0, 1e-5);  // back on the floor it left
    EXPECT_EQ(s.shown(), "L2");       // the landing frame after the standing frame
    EXPECT_FALSE(s.p->inMoveProcess);
    EXPECT_FALSE(s.p->upDownProcess);

    // Up 0.905 in six step times, held 0.1 s, settled 0.205 in 0.03 s, then 0.7 down.
    auto ev = s.EventsFrom("player", start);
    auto at = [&](float y) {
        for (auto& j : ev)
            if (std::fabs(j["y"].get<float>() - y) < 1e-5) return j["f"].get<uint64_t>();
        return uint64_t{0};
    };
    float top = 0;
    for (auto& j : ev) top = std::max(top, j["y"].get<float>());
    EXPECT_FLOAT_EQ(top, 0.905f);
    EXPECT_EQ(at(0.905f), start + kRiseFrames - 1);
    EXPECT_EQ(at(0.7f), start + kRiseFrames + 6 + 1);
    EXPECT_GT(ev.back()["f"].get<uint64_t>(), at(0.7f) + 5);
}

struct HopCase {
    int scenesNumber;
    float x, y;
    float landsAt;
};

class HopByScene : public testing::TestWithParam<HopCase> {};

TEST_P(HopByScene, LandsOnlyWhereTheSceneTypeCountsTheFloor) {
    const HopCase& c = GetParam();
    PlayerScene s;
    GameManagerController::instance->scenesNumber = c.scenesNumber;
    s.Place(c.x, c.y);
    s.Down(Key::Up);
    s.Frames(1);
    s.Up(Key::Up);
    s.Seconds(1.5);
    EXPECT_NEAR(s.pos().y, c.landsAt, 1e-4);
    EXPECT_FALSE(s.p->inMoveProcess);
}

INSTANTIATE_TEST_SUITE_P(
    Types, HopByScene,
    testing::Values(HopCase{1, 1.2f, 0, 0.7f}, HopCase{3, 1.2f, 0, 0.7f}, HopCase{2, 1.2f, 0, 0.7f},
                    HopCase{0, 1.2f, 0, 0}, HopCase{5, 1.2f, 0, 0},
                    // The top floor is on ground4, which a type-2 scene does not count.
                    HopCase{1, -1.2f, 1.4f, 2.1f}, HopCase{2, -1.2f, 1.4f, 1.4f}),
    [](const auto& info) {
        const HopCase& c = info.param;
        return testing_support::CaseName("type " + std::to_string(c.scenesNumber) + " x " +
                                         ::testing::PrintToString(c.x) + " y " +
                                         ::testing::PrintToString(c.y));
    });

TEST(Hop, LandingOnAShootingPoseAddsTwo) {
    struct Case {
        bool right;
        int before;
        const char* shown;
    };
    // From 7 the landing shows the blink frame 9; past the end of a facing's frames it
    // starts the walk cycle over instead of reading past the array.
    for (const Case c : {Case{false, 7, "L9"}, Case{true, 7, "R9"}, Case{true, 8, "R2"},
                         Case{true, 9, "R2"}, Case{false, 9, "L11"}, Case{false, 10, "L2"}}) {
        PlayerScene s;
        s.Place(0, 0, c.right);
        s.Down(Key::Up);
        s.Frames(1);
        s.Up(Key::Up);
        s.Frames(10);
        s.p->spriteCurr = c.before;
        s.Seconds(1);
        EXPECT_EQ(s.shown(), std::string(c.shown)) << "from " << c.before;
    }
}

TEST(Walking, WalkFramesPastTheEndOfTheArrayStartTheCycleOver) {
    struct Case {
        Key key;
        int before;
        const char* shown;
    };
    for (const Case c : {Case{Key::Left, 10, "L2"}, Case{Key::Left, 11, "L2"},
                         Case{Key::Left, 9, "L11"}, Case{Key::Right, 11, "R9"}}) {
        PlayerScene s;
        s.p->spriteCurr = c.before;
        s.Down(c.key);
        s.Frames(kStepFrames + 1);
        EXPECT_EQ(s.shown(), std::string(c.shown)) << "from " << c.before;
    }
}

TEST(StepDown, OverTheSpecialFloorDropsTwoFloorsAndHoldingRepeatsAfterEachLanding) {
    PlayerScene s;
    s.Place(-1.2f, 2.1f);
    s.Frames(1);
    const uint64_t start = s.frame() + 1;
    s.Down(Key::Down);
    s.Seconds(2.5);
    const std::vector<float> heights = s.RestingHeights(start);
    ASSERT_EQ(heights.size(), 2u);
    EXPECT_NEAR(heights[0], 1.4f, 1e-5);  // one floor onto the special floor
    EXPECT_NEAR(heights[1], 0, 1e-5);     // from it, two floors at once, and no further
    EXPECT_FALSE(s.p->inMoveProcess);
    EXPECT_FALSE(s.p->upDownProcess);

    // The first step ends in the frame after its last move; the second one begins 0.15 s
    // (9 frames) later.
    auto ev = s.EventsFrom("player", start);
    size_t landed = 0;
    while (std::fabs(ev[landed]["y"].get<float>() - 1.4f) > 1e-5) ++landed;
    EXPECT_EQ(ev[landed + 1]["f"].get<uint64_t>() - ev[landed]["f"].get<uint64_t>(), 1u + 9u);
}

TEST(StepDown, OnTheBottomFloorDoesNothing) {
    PlayerScene s;
    const uint64_t from = s.frame() + 1;
    s.Down(Key::Down);
    s.Seconds(1);
    EXPECT_TRUE(s.EventsFrom("player", from).empty());
    EXPECT_FALSE(s.p->upDownProcess);
}

TEST(Fall, WalkingOffAFloorFallsUntilAFloorLayerIsHit) {
    PlayerScene s;
    s.Place(-1.2f, 1.4f);  // the right end of the special floor
    s.Frames(1);
    const uint64_t start = s.frame() + 1;
    s.Down(Key::Right);
    s.Frames(1);
    s.Up(Key::Right);
    s.Seconds(2);
    EXPECT_NEAR(s.pos().x, -1.0f, 1e-5);
    const std::vector<float> heights = s.RestingHeights(start);
    ASSERT_EQ(heights.size(), 3u);
    EXPECT_NEAR(heights[0], 1.4f, 1e-5);  // the walk
    EXPECT_NEAR(heights[1], 0.7f, 1e-5);  // a fall of 0.7 finds no floor
    EXPECT_NEAR(heights[2], 0, 1e-5);     // so a second one follows
    EXPECT_FALSE(s.p->inFallProcess);

    // The first fall starts in the frame after the step ended; the second in the frame
    // after the first fall ended.
    auto ev = s.EventsFrom("player", start);
    ASSERT_FALSE(ev.empty());
    EXPECT_EQ(ev.back()["f"].get<uint64_t>(), start + kStepFrames + 1 + 2 * (kRiseFrames + 1) - 2);
}

TEST(Idle, TwoSecondsWithoutInputShowTheStandingFrameOfTheFacing) {
    PlayerScene s;
    s.Down(Key::Right);
    s.Frames(1);
    s.Up(Key::Right);
    s.Frames(kStepFrames + 1);
    ASSERT_EQ(s.shown(), "R8");
    s.Seconds(1.8);
    EXPECT_EQ(s.shown(), "R8");
    s.Seconds(0.3);
    EXPECT_EQ(s.shown(), "R0");
    EXPECT_EQ(s.p->spriteCurr, 0);
}

TEST(Idle, AHeldBigShotButtonKeepsTheTimerAtZero) {
    PlayerScene s;
    s.Down(Key::Left);
    s.Frames(1);
    s.Up(Key::Left);
    s.p->BigShotButton();
    s.Seconds(3);
    EXPECT_EQ(s.shown(), "L2");
    EXPECT_EQ(s.p->timerForIdle, 0);
    s.p->UnShotBigButton();
    s.Seconds(2.1);
    EXPECT_EQ(s.shown(), "L0");
}

TEST(Reset, PutsTheCharacterBackFacingLeftAndReadyToMove) {
    PlayerScene s;
    s.Down(Key::Right);
    s.Seconds(0.5);
    s.Up(Key::Right);
    s.Down(Key::Up);
    s.Frames(10);  // in the middle of a hop
    s.p->DiedByTimer();
    s.Frames(30);
    s.p->ResetPlayer();
    EXPECT_EQ(s.pos(), engine::Vec3(0, 0, 0));
    EXPECT_FALSE(s.p->animRight);
    EXPECT_EQ(s.shown(), "L0");
    EXPECT_FALSE(s.p->isDead);
    EXPECT_FALSE(s.p->inMoveProcess);
    EXPECT_TRUE(s.p->GetComponent<engine::BoxCollider2D>()->enabled);
    // upDownProcess is left as the stopped hop left it; only the walk needs the other two.
    s.Up(Key::Up);
    s.Down(Key::Left);
    s.Frames(kStepFrames);
    EXPECT_NEAR(s.pos().x, -0.2f, 1e-5);
}

}  // namespace
