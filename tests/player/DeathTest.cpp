#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "player/PlayerScene.h"
#include "rules/ScoreManager.h"
#include "rules/TotalSpawner.h"

namespace {

using engine::Key;
using player_test::PlayerScene;

// The death sequence in frames of 1/60 s: 0.05 s before the blink, twenty blink steps of
// 0.05 s (the last one goes straight on), the 0.4 s drop, 1.6 s on the ground.
constexpr uint64_t kBlinkStart = 3;
constexpr uint64_t kDropStart = kBlinkStart + 19 * 3;

/// An enemy's deadly trigger collider, placed over the character.
engine::GameObject* Enemy(PlayerScene& s, const std::string& tag) {
    const engine::Vec3 at = s.pos();
    return s.e->Instantiate(
        nlohmann::json{{"name", "Enemy"},
                       {"tag", tag},
                       {"position", {at.x, at.y + 0.3}},
                       {"components",
                        {{{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}},
                         {{"type", "BoxCollider2D"}, {"size", {0.3, 0.3}}, {"isTrigger", true}}}}});
}

/// Runs frames until the character is dead; returns the frame in which the death began.
uint64_t RunUntilDead(PlayerScene& s) {
    for (int i = 0; i < 10 && !s.p->isDead; ++i) s.Frames(1);
    return s.frame();
}

uint64_t FrameOfLifeLoss(PlayerScene& s, int seconds) {
    const int lives = ScoreManager::lifeNum;
    for (int i = 0; i < seconds * 60; ++i) {
        s.Frames(1);
        if (ScoreManager::lifeNum != lives) return s.frame();
    }
    return 0;
}

TEST(Death, AnEnemyContactRunsTheSequenceAndTakesALifeAfterAboutThreeSeconds) {
    PlayerScene s;
    s.Down(Key::Right);  // a walk under way is stopped with everything else
    s.Frames(2);
    Enemy(s, "Enermy");
    const uint64_t dead = RunUntilDead(s);
    ASSERT_TRUE(s.p->isDead);
    EXPECT_TRUE(ScoreManager::instance->stopTimeDown);
    EXPECT_FALSE(s.p->GetComponent<engine::BoxCollider2D>()->enabled);
    const float x = s.pos().x;

    const int lives = ScoreManager::lifeNum;
    const uint64_t lost = FrameOfLifeLoss(s, 4);
    ASSERT_NE(lost, 0u);
    EXPECT_EQ(ScoreManager::lifeNum, lives - 1);

    // Blink: 9 on odd steps, 10 on even ones, step 12 shows nothing new (the 9 of step 11
    // stays through step 13), step 20 shows 10; then the drop.
    std::vector<std::pair<uint64_t, int>> expected;
    for (uint64_t step = 1; step <= 20; ++step)
        if (step != 12 && step != 13)
            expected.emplace_back(dead + kBlinkStart + 3 * (step - 1), step % 2 ? 9 : 10);
    expected.emplace_back(0, 11);
    auto changes = s.FrameChanges(dead + 1);
    ASSERT_EQ(changes.size(), expected.size());
    for (size_t i = 0; i + 1 < expected.size(); ++i) EXPECT_EQ(changes[i], expected[i]) << i;
    EXPECT_EQ(changes.back().second, 11);
    EXPECT_EQ(s.shown(), "L11");

    // 0.4 s of drop (24 or 25 frames of float progress), then 1.6 s (96 frames) on the ground.
    const uint64_t landed = changes.back().first;
    EXPECT_GE(landed, dead + kDropStart + 24);
    EXPECT_LE(landed, dead + kDropStart + 25);
    EXPECT_EQ(lost, landed + 96);
    EXPECT_FLOAT_EQ(s.pos().y, -3.23f);
    EXPECT_FLOAT_EQ(s.pos().x, x);

    // The walk did not go on, and the sounds came in the sequence's order.
    std::vector<std::string> plays;
    for (auto& j : s.EventsFrom("play", dead)) plays.push_back(j["name"]);
    EXPECT_EQ(plays, (std::vector<std::string>{"playerdie", "grumbofalldown"}));
}

TEST(Death, TheSpawnSwitchGoesOnAtTheTwelfthBlinkStep) {
    PlayerScene s;
    Enemy(s, "BeePickFlower");
    const uint64_t dead = RunUntilDead(s);
    ASSERT_TRUE(s.p->isDead);
    s.Frames(static_cast<int>(kBlinkStart + 3 * 11 - 1));
    EXPECT_FALSE(TotalSpawner::instance->unEnable);
    s.Frames(1);
    EXPECT_EQ(s.frame(), dead + kBlinkStart + 3 * 11);  // 0.6 s after the death began
    EXPECT_TRUE(TotalSpawner::instance->unEnable);
}

TEST(Death, OtherTriggerContactsAreHarmless) {
    PlayerScene s;
    Enemy(s, "notEnermy");
    Enemy(s, "Untagged");
    s.Seconds(1);
    EXPECT_FALSE(s.p->isDead);
}

TEST(Death, ByTheApeTurnsTheSwitchOnAtOnceAndTakesTheLifeThreeAndAHalfSecondsLater) {
    PlayerScene s;
    s.p->PlayerBeDied();
    EXPECT_TRUE(s.p->isDead);
    EXPECT_TRUE(s.p->dieByGrumbo);
    EXPECT_TRUE(TotalSpawner::instance->unEnable);
    EXPECT_TRUE(ScoreManager::instance->stopTimeDown);
    const uint64_t dead = s.frame();
    const int lives = ScoreManager::lifeNum;
    const uint64_t lost = FrameOfLifeLoss(s, 8);
    EXPECT_EQ(ScoreManager::lifeNum, lives - 1);
    auto changes = s.FrameChanges(dead + 1);
    ASSERT_FALSE(changes.empty());
    ASSERT_EQ(changes.back().second, 11);
    EXPECT_EQ(lost, changes.back().first + 96 + 210);  // 1.6 s, then 3.5 s more
    EXPECT_FALSE(s.p->dieByGrumbo);
}

TEST(Death, ACauseDuringTheSequenceChangesNothing) {
    PlayerScene s;
    s.p->DiedByTimer();
    s.Seconds(0.5);
    s.p->PlayerBeDied();
    s.p->DiedByTimer();
    EXPECT_FALSE(s.p->dieByGrumbo);
    const int lives = ScoreManager::lifeNum;
    s.Seconds(3);
    EXPECT_EQ(ScoreManager::lifeNum, lives - 1);  // one life, at the usual time
    EXPECT_EQ(s.shown(), "L11");
    s.Seconds(4);  // past the delayed loss an ape's death would have had
    EXPECT_EQ(ScoreManager::lifeNum, lives - 1);
}

TEST(Death, ResetClearsTheApesMarkBeforeTheDelayedLoss) {
    PlayerScene s;
    s.p->PlayerBeDied();
    s.Seconds(3.2);
    EXPECT_TRUE(s.p->dieByGrumbo);
    s.p->ResetPlayer();
    EXPECT_FALSE(s.p->dieByGrumbo);
}

TEST(Death, TheDropTakesTheSameTimeFromAnUpperFloor) {
    std::vector<uint64_t> drops;
    for (float y : {0.0f, 2.1f}) {
        PlayerScene s;
        s.Place(-1.6f, y, true);
        s.Frames(1);
        s.p->DiedByTimer();
        const uint64_t dead = s.frame();
        s.Seconds(2);
        auto changes = s.FrameChanges(dead + 1);
        ASSERT_FALSE(changes.empty());
        EXPECT_EQ(changes.back().second, 11);
        EXPECT_EQ(s.shown(), "L11");  // lying dead comes from the left-facing frames
        EXPECT_EQ(changes[0].second, 9);
        EXPECT_FLOAT_EQ(s.pos().y, -3.23f);
        drops.push_back(changes.back().first - dead);
    }
    EXPECT_EQ(drops[0], drops[1]);
}

TEST(Death, BlinksWithTheFramesOfTheFacing) {
    PlayerScene s;
    s.Place(0, 0, true);
    s.p->DiedByTimer();
    s.Frames(static_cast<int>(kBlinkStart));
    EXPECT_EQ(s.shown(), "R9");
    s.Frames(3);
    EXPECT_EQ(s.shown(), "R10");
}

TEST(Death, TheBigShotTimerRunsOnAndEndsWithTheLevelMusic) {
    PlayerScene s;
    s.p->bigShot = true;
    s.p->timerBigShot = 0.5f;
    s.p->DiedByTimer();
    const uint64_t dead = s.frame();
    s.Seconds(1);
    EXPECT_FALSE(s.p->bigShot);
    std::vector<std::string> plays;
    for (auto& j : s.EventsFrom("play", dead)) plays.push_back(j["name"]);
    EXPECT_EQ(plays, (std::vector<std::string>{"playerdie", "backgroundscenes1"}));
}

TEST(Death, NothingMovesWhileDead) {
    PlayerScene s;
    s.p->DiedByTimer();
    s.Seconds(2);
    const uint64_t from = s.frame() + 1;
    s.Down(Key::Left);
    s.Down(Key::Z);
    s.p->MoveOnUp();
    s.Seconds(1);
    EXPECT_TRUE(s.EventsFrom("player", from).empty());
    EXPECT_TRUE(s.EventsFrom("spawn", from).empty());
}

}  // namespace
