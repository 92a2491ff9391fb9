/*
 * Checks the feedback a player sees in a level: the flash and point pop-ups of a hit, the banner
 * of a win, the big spray's timer and the final score. The tests set the static game state or call
 * a helper directly, run frames so that the UI components react, and then read the labels, where
 * an alpha of 1 means visible and 0 hidden. Labels are looked up by name in the loaded scene, so
 * renaming an object there breaks them.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Text.h"
#include "player/PlayerController.h"
#include "rules/ScoreManager.h"
#include "support/TestEngine.h"
#include "ui/BigShotTimer.h"
#include "ui/GameOverScore.h"
#include "ui/HitFeedback.h"

namespace {

using testing_support::TestEngine;

// Precondition: the loaded scene has an object of this name that carries a Text.
engine::Text& Label(const char* name) {
    return *engine::Find(name)->GetComponent<engine::Text>();
}

// A level scene past its first frames.
struct Level : ::testing::Test {
    TestEngine e;
    void SetUp() override {
        e->LoadSceneNow(1);
        e.Frames(2);
    }
};

TEST_F(Level, HitFlashesTheTargetAndPopsItsPointsUpThroughTheLabelsInTurn) {
    engine::GameObject& target = *engine::Find("Player");
    auto& sprite = *target.GetComponent<engine::SpriteRenderer>();
    // Four labels serve in turn, so the fifth hit takes Popup1 again and leaves Popup2 next in
    // line.
    const char* popups[] = {"Popup1", "Popup2", "Popup3", "Popup4", "Popup1"};
    for (const char* name : popups) {
        HitFeedback::Hit(target, 100);
        EXPECT_EQ(Label(name).text(), "+100") << name;
        EXPECT_EQ(Label(name).color.a, 1) << name;
    }
    EXPECT_EQ(sprite.flash, 1);
    const engine::Vec2 at = HitFeedback::FieldPosition(target.position());
    const float startY = engine::Find("Popup1")->position().y;
    EXPECT_GT(startY, at.y);  // it starts above the target
    e.Frames(12);
    EXPECT_EQ(sprite.flash, 0);
    EXPECT_GT(engine::Find("Popup1")->position().y, startY);  // and rises
    e.Frames(48);
    for (const char* name : popups) EXPECT_EQ(Label(name).color.a, 0) << name;
    HitFeedback::Hit(target, 0);  // a flash without points shows no pop-up
    // Popup2 is next after five hits, so a pop-up for zero points would appear here.
    EXPECT_EQ(Label("Popup2").color.a, 0);
}

TEST_F(Level, AnEnemyShowsThePointsItsHitPaid) {
    engine::GameObject& bug = *engine::Find("Player");
    const int32_t before = ScoreManager::score;
    ScoreManager::score += 250;
    // ShowPaid takes the score from before the hit and shows how far the score has risen since,
    // here 250.
    HitFeedback::ShowPaid(bug, before);
    EXPECT_EQ(Label("Popup1").text(), "+250");
    EXPECT_EQ(Label("Popup1").color.a, 1);
    HitFeedback::ShowPaid(bug, ScoreManager::score);  // nothing paid: a flash alone
    EXPECT_EQ(Label("Popup2").color.a, 0);
    EXPECT_EQ(bug.GetComponent<engine::SpriteRenderer>()->flash, 1);
}

TEST_F(Level, ClearShowsFromTheWinUntilBeforeTheTally) {
    EXPECT_EQ(Label("ClearBanner").color.a, 0);
    PlayerController::instance->isWinner = true;
    e.Frames(1);
    EXPECT_EQ(Label("ClearBanner").color.a, 1);
    EXPECT_GT(Label("ClearBanner").fontSize, 3);  // pops in large
    e.Frames(30);
    EXPECT_EQ(Label("ClearBanner").fontSize, 3);
    // The size has settled 31 frames after the win; 180 frames later the banner has to be gone.
    e.Frames(60 * 3);
    EXPECT_EQ(Label("ClearBanner").color.a, 0);
}

TEST_F(Level, BigSprayShowsItsWholeSecondsLeft) {
    EXPECT_EQ(Label("BigShotTimer").color.a, 0);
    PlayerController& p = *PlayerController::instance;
    p.bigShot = true;
    // One frame takes a little off 14.2 and the rest is rounded up to 15. A whole 9.0 stays 9, and
    // 0.01 still counts as 1.
    p.timerBigShot = 14.2f;
    e.Frames(1);
    EXPECT_EQ(Label("BigShotTimer").text(), "BIG SPRAY 15");
    EXPECT_EQ(Label("BigShotTimer").color.a, 1);
    EXPECT_EQ(BigShotTimer::Label(9.0f), "BIG SPRAY 09");
    EXPECT_EQ(BigShotTimer::Label(0.01f), "BIG SPRAY 01");
    p.bigShot = false;
    e.Frames(1);
    EXPECT_EQ(Label("BigShotTimer").color.a, 0);
}

TEST_F(Level, GameOverShowsTheFinalScoreAndNewBestOnlyWhenTheOldBestWasBeaten) {
    struct Case {
        int32_t bestBefore, score;
        bool newBest;
    };
    for (const Case c : {Case{20000, 13500, false}, Case{12000, 13500, true}}) {
        SCOPED_TRACE(c.bestBefore);
        GameOverScore::bestBeforeGame = c.bestBefore;
        ScoreManager::score = c.score;
        // Level 2 is not a new game, so the frame does not replace bestBeforeGame with the current
        // top score.
        ScoreManager::numLevel = 2;
        // The alpha of this label is the switch: the score and best labels follow it on the next
        // frame, both on and off.
        Label("GameOver").color.a = 1;
        e.Frames(1);
        EXPECT_EQ(Label("FinalScore").text(), "SCORE 0013500");
        EXPECT_EQ(Label("FinalScore").color.a, 1);
        EXPECT_EQ(Label("NewBest").color.a, c.newBest ? 1 : 0);
        Label("GameOver").color.a = 0;
        e.Frames(1);
        EXPECT_EQ(Label("FinalScore").color.a, 0);
        EXPECT_EQ(Label("NewBest").color.a, 0);
    }
}

TEST_F(Level, TheBestBeforeAGameIsTheOneStandingWhileTheGameIsNew) {
    ScoreManager::topScore = 7000;
    e.Frames(1);  // level 1, 500 points, three lives: a new game
    EXPECT_EQ(GameOverScore::bestBeforeGame, 7000);
    ScoreManager::score = 8000;  // scoring beats the best ...
    ScoreManager::topScore = 8000;
    e.Frames(1);
    EXPECT_EQ(GameOverScore::bestBeforeGame, 7000);  // ... but the old one is kept
}

}  // namespace
