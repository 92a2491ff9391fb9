/*
 * Drives the score manager's timed routines frame by frame and checks when each takes effect: the
 * countdown, the tally that turns remaining time into score, the reset after a lost life, the move
 * to the next level and the game over. A test loads a scene, sets the static game values, calls
 * one routine and runs an exact number of frames. Results are read from those statics, from the
 * engine's trace of labels, sounds and scene loads, or from a display's alpha. Delays are counted
 * at 60 frames a second, so 1.5 s is 90 frames. Values must be set after the scene is loaded and
 * before the routine under test is called.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/gfx/Image.h"
#include "engine/gfx/Text.h"
#include "player/PlayerController.h"
#include "rules/ScoreManager.h"
#include "rules/TotalSpawner.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// Level scenes 1 to 4 of this fixture hold the game state objects, a HUD, a bare player
// and the two display objects; scene 5 lacks the displays; scene 0 is an empty menu.
const std::string kFlow = std::string(GRUMBO_TEST_FIXTURES) + "/state/flow";

class LevelFlowTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the event lists read through this engine
    // start with that test's own first scene load.
    TestEngine e{kFlow};

    // The one frame run here comes before the tests start counting, so a delay of 60 frames is
    // measured from the call that follows, not from the load.
    ScoreManager& Start(int scene = 1) {
        e->LoadSceneNow(scene);
        e.Frames(1);
        return *ScoreManager::instance;
    }
    // Taken right after a call, this gives the base to which expected delays are added, since
    // trace events carry the same frame count in "f".
    uint64_t Frame() { return e->clock.frame(); }
    /// Runs frames until `done` holds; false if it did not within `limit` frames.
    bool RunUntil(const std::function<bool()>& done, int limit) {
        // The condition is tested before each frame, so one that already holds costs no frames,
        // and once more after the last frame, so success on frame `limit` still counts.
        for (int i = 0; i < limit && !done(); ++i) e.Frames(1);
        return done();
    }
    // The countdown test expects one entry per value shown, not one per frame, so the list reads
    // as the history of the display.
    std::vector<std::string> TimeLabels() {
        std::vector<std::string> out;
        for (auto& ev : e.Events("label"))
            if (ev["name"] == "Time") out.push_back(ev["text"]);
        return out;
    }
    std::vector<uint64_t> SoundFrames(const std::string& ev, const std::string& name) {
        std::vector<uint64_t> out;
        for (auto& event : e.Events(ev))
            if (event["name"] == name) out.push_back(event["f"]);
        return out;
    }
    // The load made by Start is in the list too, so a test that never leaves its first level
    // expects {1}, not an empty list.
    std::vector<int> Scenes() {
        std::vector<int> out;
        for (auto& ev : e.Events("scene")) out.push_back(ev["n"]);
        return out;
    }
    // The tagged object must exist in the active scene and carry an Image or a Text, as neither
    // lookup is checked for null. An Image wins if both are there.
    float Alpha(const std::string& tag) {
        engine::GameObject* go = e->world.FindWithTag(tag);
        if (auto* image = go->GetComponent<engine::Image>()) return image->color.a;
        return go->GetComponent<engine::Text>()->color.a;
    }
};

TEST_F(LevelFlowTest, CountdownLosesAHundredEachSecondAndStopsAfterItsCurrentTick) {
    ScoreManager& sm = Start();
    sm.StartTimeDown();
    e.Frames(59);
    EXPECT_EQ(ScoreManager::timeDown, 8000);
    e.Frames(1);  // frame 60
    EXPECT_EQ(ScoreManager::timeDown, 7900);
    e.Frames(60);
    EXPECT_EQ(ScoreManager::timeDown, 7800);
    e.Frames(30);
    // This is frame 150, halfway between the ticks at 120 and 180. The stop does not cancel the
    // wait in progress, so 7800 still drops to 7700 at frame 180.
    sm.StopTimeDown();
    e.Frames(30);  // the tick already waiting still counts
    EXPECT_EQ(ScoreManager::timeDown, 7700);
    e.Frames(300);
    EXPECT_EQ(ScoreManager::timeDown, 7700);
    EXPECT_EQ(TimeLabels(), (std::vector<std::string>{"8000", "7900", "7800", "7700"}));
    EXPECT_FALSE(PlayerController::instance->isDead);
}

TEST_F(LevelFlowTest, OneCountdownRunsAtMostAndNoneStartsForADeadPlayer) {
    ScoreManager& sm = Start();
    sm.StartTimeDown();
    e.Frames(30);
    // A second countdown started here would tick at frame 90 as well, between the ticks at 60 and
    // 120, and leave 7700 instead of 7800 at frame 120.
    sm.StartTimeDown();  // an entrance that ends beside the running countdown
    e.Frames(90);
    EXPECT_EQ(ScoreManager::timeDown, 7800);
    sm.StopTimeDown();  // the player dies during the replayed entrance
    PlayerController::instance->isDead = true;
    // Refusing this start is what keeps the stop flag set. Were it accepted, the 300 frames below
    // would take off a hundred each second from a dead player's time.
    sm.StartTimeDown();  // and that entrance still ends
    e.Frames(300);
    EXPECT_EQ(ScoreManager::timeDown, 7700) << "only the tick already waiting counts";
    EXPECT_TRUE(sm.stopTimeDown);
    PlayerController::instance->isDead = false;
    sm.StartTimeDown();
    e.Frames(60);
    EXPECT_EQ(ScoreManager::timeDown, 7600);
}

TEST_F(LevelFlowTest, TheCountdownAtZeroKillsThePlayerAndALostLifeResetsTheBoard) {
    ScoreManager& sm = Start();
    ScoreManager::score = 3300;
    ScoreManager::numLevel = 4;
    ScoreManager::timeDown = 200;
    sm.StartTimeDown();
    e.Frames(120);
    EXPECT_EQ(ScoreManager::timeDown, 0);
    PlayerController& player = *PlayerController::instance;
    EXPECT_TRUE(player.isDead);
    EXPECT_TRUE(sm.stopTimeDown);

    // The length of the death sequence is left open, up to 600 frames. The wait ends on the frame
    // the life is lost, which makes the count of 102 frames (1.7 s) below exact.
    ASSERT_TRUE(RunUntil([] { return ScoreManager::lifeNum == 2; }, 600)) << "death sequence";
    EXPECT_TRUE(TotalSpawner::instance->unEnable) << "the dying player switches spawning off";
    e.Frames(101);
    EXPECT_EQ(ScoreManager::timeDown, 0) << "the reset waits 1.7 s";
    e.Frames(1);
    EXPECT_EQ(ScoreManager::timeDown, 8000);
    EXPECT_FALSE(TotalSpawner::instance->unEnable);
    EXPECT_FALSE(player.isDead);
    EXPECT_EQ(ScoreManager::score, 3300);
    EXPECT_EQ(ScoreManager::numLevel, 4);
    EXPECT_EQ(ScoreManager::lifeNum, 2);
    e.Frames(300);
    EXPECT_EQ(ScoreManager::timeDown, 8000) << "still until the ape's entrance ends";
    EXPECT_EQ(TimeLabels().back(), "8000");
    EXPECT_EQ(Scenes(), std::vector<int>{1});
}

TEST_F(LevelFlowTest, DecreaseLifeResetsOnlyADeadPlayer) {
    ScoreManager& sm = Start();
    ScoreManager::timeDown = 1200;
    sm.DecreaseLife();  // the player is alive: one life less, nothing more
    // 200 frames go well past the 102 a board reset takes, so an unchanged 1200 means that no
    // reset was started, not that one is still pending.
    e.Frames(200);
    EXPECT_EQ(ScoreManager::lifeNum, 2);
    EXPECT_EQ(ScoreManager::timeDown, 1200);

    PlayerController::instance->isDead = true;
    TotalSpawner::instance->Unenable();
    sm.DecreaseLife();
    e.Frames(102);
    EXPECT_EQ(ScoreManager::lifeNum, 1);
    EXPECT_EQ(ScoreManager::timeDown, 8000);
    EXPECT_FALSE(TotalSpawner::instance->unEnable);
}

TEST_F(LevelFlowTest, TallyMovesTheCountdownIntoTheScoreOneStepAFrame) {
    ScoreManager& sm = Start();
    ScoreManager::score = 1000;
    ScoreManager::timeDown = 3000;
    sm.CalculateScore();
    const uint64_t won = Frame();
    // The target is fixed at the call as score plus time left, 1000 + 3000, and the tally then
    // needs 3000 / 100 = 30 steps to reach it.
    EXPECT_EQ(sm.scoreAddTime, 4000);
    std::vector<uint64_t> steps;
    int last = ScoreManager::score;
    // Running one frame at a time shows each step by itself; two steps in one frame would appear
    // as a jump of 200 and fail the check.
    for (int i = 0; i < 400; ++i) {
        e.Frames(1);
        if (ScoreManager::score != last) {
            EXPECT_EQ(ScoreManager::score - last, 100);
            steps.push_back(Frame());
            last = ScoreManager::score;
        }
    }
    ASSERT_EQ(steps.size(), 30u);
    EXPECT_EQ(steps.front(), won + 241) << "4 s, then a step each frame";
    EXPECT_EQ(steps.back(), won + 270);
    EXPECT_EQ(ScoreManager::score, 4000);
    EXPECT_EQ(ScoreManager::timeDown, 0);
    EXPECT_EQ(ScoreManager::topScore, 4000);
    EXPECT_EQ(e->prefs.GetInt("TopScore"), 4000);
    EXPECT_EQ(TimeLabels().back(), "0000");
    EXPECT_EQ(SoundFrames("play", "addscore"), std::vector<uint64_t>{won + 240});
    // The sound stops one frame after the last step at 270, when the routine next wakes and finds
    // the target reached.
    EXPECT_EQ(SoundFrames("stop", "addscore"), std::vector<uint64_t>{won + 271});
    EXPECT_FALSE(sm.inScoreUp);

    // The ape's run-away calls again after the tally: each call is a one-step tally 4 s on.
    sm.CalculateScore();
    // With no time left the target equals the score, so this tally starts its sound at frame 240,
    // adds nothing and stops it one frame later.
    const uint64_t again = Frame();
    e.Frames(245);
    EXPECT_EQ(ScoreManager::score, 4000);
    EXPECT_EQ(SoundFrames("play", "addscore"), (std::vector<uint64_t>{won + 240, again + 240}));
    EXPECT_EQ(SoundFrames("stop", "addscore"), (std::vector<uint64_t>{won + 271, again + 241}));
}

TEST_F(LevelFlowTest, ALaterCallDuringTheTallyAddsNothingAndPointsScoredMeanwhileCount) {
    ScoreManager& sm = Start();
    ScoreManager::score = 500;
    sm.CalculateScore();  // target 8500: eighty steps from 4 s on
    e.Frames(60);
    sm.CalculateScore();  // fires while the tally runs
    // Now at frame 300, inside the first tally's steps, which began at 241. The second call's own
    // 4 s wait ends here too, and it must not start a second tally or sound.
    e.Frames(240);
    sm.AddScoreBlueBee();  // during the tally
    e.Frames(200);
    EXPECT_EQ(SoundFrames("play", "addscore").size(), 1u);
    // The tally ends when the score reaches its fixed target, not when time runs out: 500 + 79
    // steps of 100 + the bee's 100 = 8500, so one step of time is left over.
    EXPECT_EQ(ScoreManager::score, 8500);
    EXPECT_EQ(ScoreManager::timeDown, 100) << "the bee's points came out of the countdown";
}

TEST_F(LevelFlowTest, NextLevelAppliesItsRowAndLoadsItsScene) {
    ScoreManager& sm = Start(2);
    ScoreManager::numLevel = 2;
    // Values other than zero are put in some of the counters first, including a negative one, so
    // that the zeros checked below show a real reset.
    ScoreManager::numBee1 = 2;
    ScoreManager::numCatterRow3 = -1;
    ScoreManager::numButter = 1;
    sm.NextLevel(1.5f);
    e.Frames(89);
    EXPECT_EQ(ScoreManager::numLevel, 2);
    e.Frames(1);
    EXPECT_EQ(ScoreManager::numLevel, 3);
    EXPECT_EQ(ScoreManager::totalBee2, 1);  // level 3's row
    EXPECT_EQ(ScoreManager::throughCoconutFrequenc, 5.f) << "applied while scene 2 is active";
    for (int32_t counter :
         {ScoreManager::numBee1, ScoreManager::numBee2, ScoreManager::numBee3,
          ScoreManager::numBee4, ScoreManager::numButter, ScoreManager::numCatterRow1,
          ScoreManager::numCatterRow2, ScoreManager::numCatterRow3})
        EXPECT_EQ(counter, 0);
    EXPECT_EQ(Scenes(), (std::vector<int>{2, 4})) << "level 3 is played in scene 4";
    EXPECT_EQ(e->activeScene(), 4);
}

TEST_F(LevelFlowTest, LevelsGoToTheirScenesByLevelModuloThree) {
    const std::pair<int, int> cases[] = {{2, 2}, {3, 4}, {4, 3},  {5, 2},
                                         {6, 4}, {7, 3}, {19, 3}, {20, 2}};
    // The remainder picks the scene: 2 gives scene 2, 0 gives scene 4 and 1 gives scene 3, so
    // level 19 (remainder 1) goes to 3. Level 1 is the exception when a game starts, as it is
    // played in scene 1.
    for (auto [level, scene] : cases) EXPECT_EQ(ScoreManager::SceneForLevel(level), scene) << level;

    // Played through: from level 1 in scene 1 on to level 5.
    Start();
    for (int scene : {2, 4, 3, 2}) {
        ScoreManager::instance->NextLevel(0);
        e.Frames(1);
        EXPECT_EQ(e->activeScene(), scene) << "level " << ScoreManager::numLevel;
    }
    EXPECT_EQ(ScoreManager::numLevel, 5);
}

TEST_F(LevelFlowTest, AllFiveFlowersScoreThePerfectBonusBeforeTheSceneChange) {
    ScoreManager& sm = Start();
    ScoreManager::topScore = 1000000;  // the bonus and its display come whatever the best
    ScoreManager::addFullFlower = true;
    const int before = ScoreManager::score;
    sm.NextLevel(1.5f);
    // The bonus is paid when the 1.5 s delay ends, but the level change waits for the display: it
    // appears 6 frames later and goes after 96 (1.6 s), when scene 2 loads.
    e.Frames(90);
    EXPECT_EQ(ScoreManager::score, before + 3000);
    EXPECT_FALSE(ScoreManager::addFullFlower);
    EXPECT_EQ(Alpha("Perfect"), 0.f);
    e.Frames(6);
    EXPECT_EQ(Alpha("Perfect"), 1.f);
    EXPECT_EQ(e->world.FindWithTag("Perfect")->GetComponent<engine::Image>()->color,
              (engine::Color{1, 1, 225.f / 255.f, 1}));
    e.Frames(89);
    EXPECT_EQ(Scenes(), std::vector<int>{1});
    EXPECT_EQ(Alpha("Perfect"), 1.f);
    e.Frames(1);  // 1.6 s after the bonus: hidden, then the next level's scene
    EXPECT_EQ(Scenes(), (std::vector<int>{1, 2}));
    EXPECT_EQ(ScoreManager::numLevel, 2);
}

TEST_F(LevelFlowTest, TheLastLifeShowsGameOverAndStartsANewGameInTheMenu) {
    ScoreManager& sm = Start();
    ScoreManager::lifeNum = 1;
    ScoreManager::score = 12300;
    ScoreManager::numLevel = 7;
    // Level 7's settings are put in force so that the new game has something to replace with level
    // 1's row.
    ScoreManager::CatterPathJudge(7);
    ScoreManager::timeDown = 0;
    PlayerController::instance->isDead = true;
    TotalSpawner::instance->Unenable();
    sm.DecreaseLife();
    EXPECT_EQ(ScoreManager::lifeNum, 0);
    e.Frames(5);
    EXPECT_EQ(Alpha("gameover"), 0.f);
    e.Frames(1);  // 0.1 s
    EXPECT_EQ(Alpha("gameover"), 1.f);
    e.Frames(89);
    EXPECT_EQ(ScoreManager::score, 12300);
    EXPECT_TRUE(TotalSpawner::instance->unEnable) << "no board reset after the last life";
    EXPECT_EQ(ScoreManager::timeDown, 0);
    // Frame 96 after the call: 6 frames until the display shows, then 90 with it visible. Lives,
    // score, level and scene all go back to their starting values in this same frame.
    e.Frames(1);  // 1.5 s later
    EXPECT_EQ(ScoreManager::lifeNum, 3);
    EXPECT_EQ(ScoreManager::score, 500);
    EXPECT_EQ(ScoreManager::numLevel, 1);
    EXPECT_EQ(ScoreManager::totalBee1, 2);  // level 1's row
    EXPECT_EQ(Scenes(), (std::vector<int>{1, 0}));
}

TEST_F(LevelFlowTest, GameOverDoesNothingInASceneWithoutItsDisplay) {
    ScoreManager& sm = Start(5);
    ScoreManager::score = 12300;
    ScoreManager::lifeNum = 0;
    sm.ShowGameOver(0);
    // Longer than the 96 frames a game over takes where the display exists, so a late reset or
    // menu load would be seen.
    e.Frames(200);
    EXPECT_EQ(ScoreManager::score, 12300);
    EXPECT_EQ(ScoreManager::lifeNum, 0);
    EXPECT_EQ(Scenes(), std::vector<int>{5});
}

TEST_F(LevelFlowTest, FlowRoutinesRunOnAcrossASceneLoad) {
    ScoreManager& sm = Start();
    ScoreManager::lifeNum = 1;
    sm.DecreaseLife();
    e.Frames(3);
    // Three frames into the 6 before the display shows. Scene 2 has a display of its own, and the
    // routine goes on to refill the lives and load the menu, scene 0.
    e->LoadScene(2);  // before the display shows
    e.Frames(100);
    EXPECT_EQ(ScoreManager::lifeNum, 3) << "the game over went on in the new scene";
    EXPECT_EQ(Scenes(), (std::vector<int>{1, 2, 0}));
}

}  // namespace
