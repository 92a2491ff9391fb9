/*
 * Drives the character's shooting and its big-spray period frame by frame, and checks the outcome
 * in the engine's trace rather than by watching objects. Each test builds its own PlayerScene,
 * notes the number of the coming frame, then queues a key or calls a button method, runs frames,
 * and filters the trace from that number on. Order matters: the number has to be taken before the
 * frames run, as queued input reaches the next frame. The power-up tests either drop a body onto
 * the character or set bigShot and timerBigShot together to start in mid-period.
 */
#include <gtest/gtest.h>

#include "player/PlayerScene.h"
#include "rules/GameManagerController.h"
#include "support/CaseName.h"

namespace {

using engine::Key;
using player_test::PlayerScene;

// A shot from a walk or standing frame: the pose for 0.03 s (2 frames), then the spray,
// then 0.2 s (12 frames) before the next shot may follow.
constexpr int kPoseFrames = 2;
constexpr int kShotPeriod = kPoseFrames + 12;

// Accepts both spray sizes, so a count covers either kind and a test that cares about size checks
// the tag itself. Results keep trace order, which lets callers index them as first, second and so
// on.
std::vector<nlohmann::json> Sprays(PlayerScene& s, uint64_t from) {
    std::vector<nlohmann::json> out;
    for (auto& j : s.EventsFrom("spawn", from))
        if (j["tag"] == "Bullet" || j["tag"] == "BigBullet") out.push_back(j);
    return out;
}

struct PoseCase {
    bool right;
    int before;
    const char* pose;   // shown at once; nullptr: no pose
    const char* after;  // shown with the spray
};

class ShotPose : public testing::TestWithParam<PoseCase> {};

// With a pose, frame press shows it and the spray comes at press + 2: from 4 facing left, L3 and
// then L4. Without one, a single frame is run and the spray must already be in it.
TEST_P(ShotPose, ShowsThePoseBeforeTheWalkFrameAndSpraysFromTheFacingSide) {
    const PoseCase& c = GetParam();
    PlayerScene s;
    s.Place(0, 0, c.right);
    s.p->spriteCurr = c.before;
    const uint64_t press = s.frame() + 1;
    s.Down(Key::Z);
    s.Frames(1);
    if (c.pose) {
        EXPECT_EQ(s.shown(), std::string(c.pose));
        EXPECT_TRUE(Sprays(s, press).empty());
        s.Frames(kPoseFrames);
        EXPECT_EQ(s.shown(), std::string(c.after));
    }
    auto sprays = Sprays(s, press);
    // Stops the test here on a wrong count, since the lines below index the first element.
    ASSERT_EQ(sprays.size(), 1u);
    EXPECT_EQ(sprays[0]["f"].get<uint64_t>(), press + (c.pose ? kPoseFrames : 0));
    EXPECT_EQ(sprays[0]["tag"], "Bullet");
    EXPECT_FLOAT_EQ(sprays[0]["x"].get<float>(), c.right ? 0.22f : -0.22f);
    EXPECT_FLOAT_EQ(sprays[0]["y"].get<float>(), 0.8f);
}

// Walk frames are even and their pose is the odd frame just below; the standing frame 0 borrows
// the pose of frame 2, so it goes on to 1 and then 2.
INSTANTIATE_TEST_SUITE_P(
    Table, ShotPose,
    testing::Values(PoseCase{false, 0, "L1", "L2"}, PoseCase{false, 2, "L1", "L2"},
                    PoseCase{false, 4, "L3", "L4"}, PoseCase{false, 6, "L5", "L6"},
                    PoseCase{false, 8, "L7", "L8"}, PoseCase{true, 0, "R1", "R2"},
                    PoseCase{true, 8, "R7", "R8"},
                    // From a pose or a blink frame the spray comes at once, without a pose.
                    PoseCase{false, 3, nullptr, nullptr}, PoseCase{true, 9, nullptr, nullptr}),
    [](const auto& info) {
        return std::string(info.param.right ? "Right" : "Left") + "From" +
               std::to_string(info.param.before);
    });

TEST(Shot, HoldingZFiresEveryFourteenFramesAndReleaseEndsTheSeries) {
    PlayerScene s;
    const uint64_t press = s.frame() + 1;
    s.Down(Key::Z);
    s.Frames(4 * kShotPeriod);
    // Sprays fall at press + 2, 16, 30 and 44. A fifth shot could begin 12 frames after the last,
    // at press + 56, which is the very frame this release reaches.
    s.Up(Key::Z);
    s.Seconds(1);
    auto sprays = Sprays(s, press);
    ASSERT_EQ(sprays.size(), 4u);
    for (size_t i = 0; i < sprays.size(); ++i)
        EXPECT_EQ(sprays[i]["f"].get<uint64_t>(), press + kPoseFrames + kShotPeriod * i);
    EXPECT_FALSE(s.p->inShotProcess);
    EXPECT_EQ(s.Events("play").size(), 4u);  // "playershot" once a shot
}

TEST(Shot, ZHeldThroughADeathFiresNothingUntilPressedAgain) {
    PlayerScene s;
    s.Down(Key::Z);
    s.Frames(1);
    // The death falls between the pose and its spray, so a shot is under way when it is cut off.
    s.p->DiedByTimer();
    s.Seconds(1);
    s.p->ResetPlayer();
    const uint64_t from = s.frame() + 1;
    s.Seconds(1);
    EXPECT_TRUE(Sprays(s, from).empty());
    EXPECT_FALSE(s.p->inShotProcess);

    s.Up(Key::Z);
    // Gives the release a frame of its own, so that the key is seen up before it goes down again.
    s.Frames(1);
    s.Down(Key::Z);
    s.Frames(kPoseFrames + 1);
    EXPECT_EQ(Sprays(s, from).size(), 1u);
}

TEST(Shot, TheOnScreenButtonFiresWhileHeldWithoutAPress) {
    PlayerScene s;
    const uint64_t from = s.frame() + 1;
    s.p->SmallShotButton();
    s.Frames(3 * kShotPeriod);
    s.p->UnShotSmallButton();
    s.Seconds(1);
    EXPECT_EQ(Sprays(s, from).size(), 3u);
    EXPECT_FALSE(s.p->inShotProcess);
}

TEST(Shot, TheBigShotButtonAloneNeverFires) {
    PlayerScene s;
    const uint64_t from = s.frame() + 1;
    s.p->BigShotButton();
    s.Seconds(2);
    s.p->bigShot = true;
    // Ten seconds outlast the one run below, so the button is tried within the period too.
    s.p->timerBigShot = 10;
    s.Seconds(1);
    EXPECT_TRUE(Sprays(s, from).empty());
}

TEST(Shot, WinningEndsTheSeriesAfterTheSprayUnderWay) {
    PlayerScene s;
    const uint64_t from = s.frame() + 1;
    s.p->SmallShotButton();
    s.Frames(1);
    // One frame in, the pose is showing and the spray is still due; that one comes, and no second
    // follows.
    s.p->isWinner = true;
    s.Seconds(1);
    EXPECT_EQ(Sprays(s, from).size(), 1u);
    EXPECT_FALSE(s.p->inShotProcess);
}

/// A falling object tagged "Rocket" with a solid collider, dropped onto the character.
engine::GameObject* DropRocket(PlayerScene& s) {
    return s.e->Instantiate(
        nlohmann::json{{"name", "Rocket"},
                       {"tag", "Rocket"},
                       {"position", {0, 1.2}},
                       {"components",
                        {{{"type", "Rigidbody2D"}, {"bodyType", "Dynamic"}, {"gravityScale", 2}},
                         {{"type", "BoxCollider2D"}, {"size", {0.3, 0.3}}}}}});
}

// Lists the plays first and the stops after them, so the result can't show which of the two came
// earlier. A test of that order has to read the whole trace.
std::vector<std::string> SoundCalls(PlayerScene& s, uint64_t from) {
    std::vector<std::string> out;
    for (auto& j : s.EventsFrom("play", from))
        out.push_back("play " + j["name"].get<std::string>());
    for (auto& j : s.EventsFrom("stop", from))
        out.push_back("stop " + j["name"].get<std::string>());
    return out;
}

TEST(PowerUp, ARocketLandingOnTheCharacterStartsFifteenSecondsOfBigSprays) {
    PlayerScene s;
    const uint64_t from = s.frame() + 1;
    DropRocket(s);
    // Leaves the loop in the frame of the catch, at most two seconds on, so the timer can have
    // lost no more than one frame's time.
    for (int i = 0; i < 120 && !s.p->bigShot; ++i) s.Frames(1);
    ASSERT_TRUE(s.p->bigShot);
    EXPECT_NEAR(s.p->timerBigShot, 15, 1.0 / 60);
    // The music group is stopped in its order, then the power-up's track starts.
    auto trace = s.e.Trace();
    std::vector<std::string> calls;
    for (auto& j : trace)
        if (j["f"].get<uint64_t>() >= from && (j["ev"] == "play" || j["ev"] == "stop"))
            calls.push_back(j["ev"].get<std::string>() + " " + j["name"].get<std::string>());
    // Compares the full list, so an extra sound fails as well. The power-up's own track belongs to
    // the stopped group, hence its stop right before its play.
    EXPECT_EQ(calls, (std::vector<std::string>{"stop backgroundscenes1", "stop backgroundscenes2",
                                               "stop beegetflower", "stop grumbopreparefall",
                                               "stop getrocket", "play getrocket"}));

    const uint64_t shot = s.frame() + 1;
    s.Down(Key::Z);
    s.Frames(kPoseFrames + 1);
    auto sprays = Sprays(s, shot);
    ASSERT_EQ(sprays.size(), 1u);
    EXPECT_EQ(sprays[0]["tag"], "BigBullet");
}

TEST(PowerUp, CatchingAnotherStartsTheFifteenSecondsOver) {
    PlayerScene s;
    s.p->bigShot = true;
    // Three seconds outlast the two the loop may wait, so the old period is still running at the
    // catch. The loop watches the timer because bigShot is true from the start.
    s.p->timerBigShot = 3;
    DropRocket(s);
    for (int i = 0; i < 120 && s.p->timerBigShot < 10; ++i) s.Frames(1);
    EXPECT_NEAR(s.p->timerBigShot, 15, 1.0 / 60);
}

TEST(PowerUp, OtherSolidContactsDoNothing) {
    PlayerScene s;
    // Same body, size and height as the dropped rocket, with another name and tag.
    s.e->Instantiate(
        nlohmann::json{{"name", "Crate"},
                       {"tag", "Untagged"},
                       {"position", {0, 1.2}},
                       {"components",
                        {{{"type", "Rigidbody2D"}, {"bodyType", "Dynamic"}, {"gravityScale", 2}},
                         {{"type", "BoxCollider2D"}, {"size", {0.3, 0.3}}}}}});
    s.Seconds(2);
    EXPECT_FALSE(s.p->bigShot);
}

TEST(PowerUp, ASprayOfThePeriodsLastFrameIsBigAndTheNextIsSmall) {
    PlayerScene s;
    s.p->bigShot = true;
    s.p->timerBigShot = 5;
    const uint64_t from = s.frame() + 1;
    s.p->SmallShotButton();
    s.Frames(kPoseFrames);  // the first spray comes in the next frame
    // Less than one frame left: this frame's update takes the timer below 0, yet the
    // period lasts through it; the next frame's update ends it.
    s.p->timerBigShot = 0.01f;
    s.Frames(1);
    EXPECT_TRUE(s.p->bigShot);
    const uint64_t ended = s.frame() + 1;
    s.Frames(1);
    EXPECT_FALSE(s.p->bigShot);
    // The first spray came at from + 2, so the second is due at from + 16. These 14 frames end at
    // from + 17, well before a third.
    s.Frames(kShotPeriod);
    auto sprays = Sprays(s, from);
    ASSERT_EQ(sprays.size(), 2u);
    EXPECT_EQ(sprays[0]["tag"], "BigBullet");
    EXPECT_EQ(sprays[1]["tag"], "Bullet");

    // The end of the period brings the level music back.
    auto calls = SoundCalls(s, ended);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "play backgroundscenes1"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "stop getrocket"), calls.end());
}

TEST(PowerUp, LevelMusicOfATypeTwoSceneAtTheEndOfThePeriod) {
    PlayerScene s;
    GameManagerController::instance->scenesNumber = 2;
    s.p->bigShot = true;
    // About three frames of time, so the five run below take the period past its end.
    s.p->timerBigShot = 0.05f;
    const uint64_t from = s.frame() + 1;
    s.Frames(5);
    EXPECT_FALSE(s.p->bigShot);
    auto calls = SoundCalls(s, from);
    // Exactly one start: the track must not be started again in the frames after the end.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "play backgroundscenes2"), 1);
}

}  // namespace
