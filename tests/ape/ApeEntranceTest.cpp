/*
 * Plays the ape's arrival frame by frame and compares its place and pose with one table of
 * eighteen rows. Frames count from 0, so running kEntranceFrames frames stops at frame 251, and
 * the arrival ends one frame later, in frame 252. The later tests disturb it with spray hits or
 * start it again after a fall; it must still end at numStep -6 and height 1.495.
 */
#include <gtest/gtest.h>

#include "ApeScene.h"
#include "engine/physics/Rigidbody2D.h"
#include "player/PlayerController.h"
#include "rules/ScoreManager.h"

namespace {

using ape_test::ApeScene;
using ape_test::kEntranceFrames;

// One row of the table: from this frame until the next row's, the ape is at x, y and spriteCurr is
// pose.
struct Shown {
    int frame;
    float x, y;
    int pose;
};

// Every change of the entrance: the knocking on the left, the centre, the knocking on the
// right, the centre again and six steps down.
const Shown kEntrance[] = {
    {0, -1.558f, 2.635f, 8},   {15, -1.558f, 2.635f, 9},  {30, -1.558f, 2.635f, 8},
    {45, -1.558f, 2.635f, 9},  {60, -1.558f, 2.635f, 8},  {75, -1.558f, 2.635f, 9},
    {90, 0, 2.635f, 0},        {108, 1.396f, 2.635f, 10}, {123, 1.396f, 2.635f, 11},
    {138, 1.396f, 2.635f, 10}, {153, 1.396f, 2.635f, 11}, {168, 0, 2.635f, 0},
    {198, 0, 2.255f, 5},       {207, 0, 2.255f, 1},       {216, 0, 1.875f, 5},
    {225, 0, 1.875f, 1},       {234, 0, 1.495f, 5},       {243, 0, 1.495f, 1},
};

TEST(ApeEntrance, ShowsEveryPoseAtItsFrameAndEndsHalfwayDown) {
    for (int scene : {1, 2, 3}) {
        SCOPED_TRACE(scene);
        ApeScene s(scene);
        size_t next = 0;
        // Runs frame 252 as well, the first in which firstAnim is off and the ape can be shot.
        for (int f = 0; f <= kEntranceFrames; ++f) {
            s.Frames(1);
            if (next < std::size(kEntrance) && kEntrance[next].frame == f) {
                SCOPED_TRACE(f);
                EXPECT_FLOAT_EQ(s.apePos().x, kEntrance[next].x);
                EXPECT_FLOAT_EQ(s.apePos().y, kEntrance[next].y);
                EXPECT_EQ(s.ape().spriteCurr, kEntrance[next].pose);
                ++next;
            }
            EXPECT_EQ(s.ape().firstAnim, f < kEntranceFrames);
            EXPECT_EQ(s.ape().canBeShot, f >= kEntranceFrames);
        }
        EXPECT_EQ(s.ape().numStep, -6);
        EXPECT_EQ(s.ape().spriteCurr, 1);
        EXPECT_FLOAT_EQ(s.apePos().y, 1.495f);
    }
}

TEST(ApeEntrance, TracesTheFramesInWhichHeightOrPoseChanged) {
    ApeScene s(1);
    s.Frames(kEntranceFrames + 100);  // nothing changes in the 2 s after the entrance
    const auto events = s.e.Events("ape");
    // Each row changes the pose, so there is one event per row; a change between two rows would
    // add an event and fail here.
    ASSERT_EQ(events.size(), std::size(kEntrance));
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i]["f"], kEntrance[i].frame);
        EXPECT_FLOAT_EQ(events[i]["y"].get<float>(), kEntrance[i].y);
        EXPECT_EQ(events[i]["pose"], kEntrance[i].pose);
    }
}

TEST(ApeEntrance, StartsTheCountdownWhenItEnds) {
    ApeScene s(1);
    s.Frames(kEntranceFrames);
    EXPECT_EQ(ScoreManager::timeDown, 8000);
    s.Frames(1);  // the entrance's last step
    // Sixty frames are one second, which takes 100 off the countdown.
    s.Frames(60);
    EXPECT_EQ(ScoreManager::timeDown, 7900);
}

TEST(ApeEntrance, IgnoresSprayHits) {
    ApeScene s(1);
    s.Frames(100);
    s.Hit("Bullet");
    s.Frames(60);
    s.Hit("BigBullet");
    // Each Hit ran a frame of its own, so this is frame 161; the 91 left end on frame 252.
    s.Frames(kEntranceFrames - s.frame());
    EXPECT_FALSE(s.ape().firstAnim);
    EXPECT_EQ(s.ape().numStep, -6);
    EXPECT_FLOAT_EQ(s.apePos().y, 1.495f);
}

TEST(ApeEntrance, ResetReplaysItFromTheStartWhereverTheApeWas) {
    ApeScene s(2);
    // Without a player nothing else resets the board after the fall.
    s.e->Destroy(PlayerController::instance->gameObject());
    s.SkipEntrance();
    ASSERT_TRUE(s.RunUntil([&] { return s.ape().inFallProcess; }, 10 * 60));
    s.Frames(60);  // the body is dynamic: the ape is dropping
    ASSERT_LT(s.apePos().y, 1.0f);
    // With the 60 frames above this makes 6 s, enough for the fall to finish and set
    // grumboFallDone.
    s.Frames(5 * 60);
    ASSERT_TRUE(s.ape().grumboFallDone);

    s.ape().ResetKingGrumboObj();
    // The replay begins with the next frame: start stands for frame 0 of the table and start + 252
    // for its end.
    const int start = s.frame() + 1;
    EXPECT_TRUE(s.ape().firstAnim);
    EXPECT_FALSE(s.ape().canBeShot);
    EXPECT_EQ(s.ape().myBody->bodyType(), engine::BodyType::Kinematic);
    s.Frames(1);
    EXPECT_FLOAT_EQ(s.apePos().x, -1.558f);
    EXPECT_FLOAT_EQ(s.apePos().y, 2.635f);
    EXPECT_EQ(s.ape().spriteCurr, 8);
    s.Frames(start + kEntranceFrames - s.frame());
    EXPECT_FALSE(s.ape().firstAnim);
    EXPECT_TRUE(s.ape().canBeShot);
    EXPECT_EQ(s.ape().numStep, -6);
    EXPECT_FLOAT_EQ(s.apePos().y, 1.495f);
    s.Frames(60);
    EXPECT_FLOAT_EQ(s.apePos().y, 1.495f);  // held in place again
}

}  // namespace
