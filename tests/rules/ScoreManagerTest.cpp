/*
 * Checks ScoreManager's start of a game, its scoring, counters and lives, its survival across
 * scene loads and the state events it leads to. Most tests go through Started(), whose first frame
 * sets level, time and lives and applies level 1's row. The game values are static and are read
 * through the class, while operations go through the instance. With no HUD in the scene, a refresh
 * request leaves the log line "can not update", which the tests count to see how often one was
 * made.
 */
#include <gtest/gtest.h>

#include "rules/ScoreManager.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

const std::string kFixtures = std::string(GRUMBO_TEST_FIXTURES) + "/state";

// Scene 1 of the fixtures holds a ScoreManager, a GameManagerController and a TotalSpawner.
class ScoreManagerTest : public ::testing::Test {
protected:
    TestEngine e{kFixtures};
    // The first frame starts the game, so anything the start reads, such as the stored TopScore,
    // must be set before this call, and values a test wants to override must be set after it.
    ScoreManager& Started(int frames = 1) {
        e->LoadSceneNow(1);
        e.Frames(frames);
        return *ScoreManager::instance;
    }
    // Counts events of kind ev. With an empty text all of them count and the "text" key is not
    // looked up, so kinds without that key, such as "pref", can be counted too.
    size_t Count(const std::string& ev, const std::string& text = "") {
        size_t n = 0;
        for (auto& event : e.Events(ev)) n += text.empty() || event["text"] == text;
        return n;
    }
};

TEST_F(ScoreManagerTest, ClassStartValuesUntilTheFirstFrame) {
    // No scene is loaded and no frame is run here, so level and lives are still 0; the start of a
    // game makes them 1 and 3.
    EXPECT_EQ(ScoreManager::score, 500);
    EXPECT_EQ(ScoreManager::numLevel, 0);
    EXPECT_EQ(ScoreManager::lifeNum, 0);
    EXPECT_EQ(ScoreManager::totalBee3, 1);
    EXPECT_EQ(ScoreManager::beeSpeed1, 0.f);
}

TEST_F(ScoreManagerTest, FirstFrameStartsAGameWithTheStoredBestScore) {
    e->prefs.SetInt("TopScore", 4200);
    ScoreManager::score = 1300;  // not written by the start
    Started();
    EXPECT_EQ(ScoreManager::numLevel, 1);
    EXPECT_EQ(ScoreManager::timeDown, 8000);
    EXPECT_EQ(ScoreManager::lifeNum, 3);
    EXPECT_EQ(ScoreManager::topScore, 4200);
    EXPECT_EQ(ScoreManager::score, 1300);
    EXPECT_EQ(ScoreManager::totalBee1, 2);  // level 1's row is applied
    EXPECT_EQ(ScoreManager::throughCoconutFrequenc, 7.f);
    // No HUD in this scene: the refresh request is logged.
    EXPECT_EQ(Count("log", "can not update"), 1u);
}

TEST_F(ScoreManagerTest, ScoringOperationsPayTheirPoints) {
    struct Case {
        void (ScoreManager::*op)();
        int points;
    };
    const Case cases[] = {
        {&ScoreManager::AddScoreBlueBee, 100},        {&ScoreManager::AddScoreYellowBee, 400},
        {&ScoreManager::AddScoreBee3, 500},           {&ScoreManager::AddScoreBee4, 300},
        {&ScoreManager::AddScoreButterFly, 700},      {&ScoreManager::AddScoreCatter, 200},
        {&ScoreManager::AddScoreFlowerFallDown, 400}, {&ScoreManager::AddScoreForExistFlower, 500},
        {&ScoreManager::AddScoreFullFlower, 3000},    {&ScoreManager::AddScoreKingGrumboOut, 300},
    };
    // The ten operations pay 6400 in total, so the score ends at 6900, far below this best. That
    // keeps the storing of a new best out of the test.
    e->prefs.SetInt("TopScore", 1000000);
    ScoreManager& sm = Started();
    for (const Case& c : cases) {
        // Read again for each case, because the score keeps growing from one operation to the
        // next.
        const int before = ScoreManager::score;
        (sm.*c.op)();
        EXPECT_EQ(ScoreManager::score, before + c.points);
    }
    EXPECT_EQ(ScoreManager::topScore, 1000000);
    EXPECT_EQ(e->prefs.GetInt("TopScore"), 1000000);
}

TEST_F(ScoreManagerTest, OnlyAStrictlyGreaterScoreIsStoredAsBest) {
    ScoreManager& sm = Started();
    // The start has already logged a request of its own, so later counts are taken relative to
    // this one.
    const size_t startRequests = Count("log", "can not update");
    sm.AddScoreBlueBee();  // fresh device: 600 beats 0
    EXPECT_EQ(ScoreManager::topScore, 600);
    EXPECT_EQ(e->prefs.GetInt("TopScore"), 600);
    EXPECT_EQ(Count("pref"), 1u);
    EXPECT_EQ(Count("log", "can not update") - startRequests, 2u);  // a new best asks twice

    // Back to 500, so that the next 100 points land exactly on the stored 600. Nothing is stored,
    // and the refresh count rises by one, from 2 to 3, instead of by two.
    ScoreManager::score = 500;
    sm.AddScoreBlueBee();  // 600 only equals the best
    EXPECT_EQ(Count("pref"), 1u);
    EXPECT_EQ(Count("log", "can not update") - startRequests, 3u);
}

TEST_F(ScoreManagerTest, CountersStepByOneAndAreNotClamped) {
    struct Case {
        void (ScoreManager::*increase)();
        void (ScoreManager::*decrease)();
        // A reference to the static field, so each check reads the live value and not a copy from
        // when the table was built.
        int32_t& counter;
    };
    const Case cases[] = {
        {&ScoreManager::IncreaseNumCatterRow1, &ScoreManager::DecreaseNumCatterRow1,
         ScoreManager::numCatterRow1},
        {&ScoreManager::IncreaseNumCatterRow2, &ScoreManager::DecreaseNumCatterRow2,
         ScoreManager::numCatterRow2},
        {&ScoreManager::IncreaseNumCatterRow3, &ScoreManager::DecreaseNumCatterRow3,
         ScoreManager::numCatterRow3},
        {&ScoreManager::IncreaseBee1, &ScoreManager::DecreaseBee1, ScoreManager::numBee1},
        {&ScoreManager::IncreaseBee2, &ScoreManager::DecreaseBee2, ScoreManager::numBee2},
        {&ScoreManager::IncreaseBee3, &ScoreManager::DecreaseBee3, ScoreManager::numBee3},
        {&ScoreManager::IncreaseBee4, &ScoreManager::DecreaseBee4, ScoreManager::numBee4},
        {&ScoreManager::IncreaseButter, &ScoreManager::DecreaseButter, ScoreManager::numButter},
    };
    ScoreManager& sm = Started();
    for (const Case& c : cases) {
        (sm.*c.increase)();
        (sm.*c.increase)();
        EXPECT_EQ(c.counter, 2);
        // Three steps down from 2 end at -1, which shows that the counters do not stop at zero.
        for (int i = 0; i < 3; ++i) (sm.*c.decrease)();
        EXPECT_EQ(c.counter, -1);
    }
    EXPECT_EQ(ScoreManager::score, 500);
}

TEST_F(ScoreManagerTest, DecreaseLifeTakesOneLifeAndAsksForARefresh) {
    ScoreManager& sm = Started();
    const size_t before = Count("log", "can not update");
    sm.DecreaseLife();
    EXPECT_EQ(ScoreManager::lifeNum, 2);
    EXPECT_EQ(Count("log", "can not update") - before, 1u);
}

TEST_F(ScoreManagerTest, SurvivesSceneLoadsAndLaterCopiesDoNotRestartTheGame) {
    ScoreManager& first = Started();
    // Both values differ from those of a fresh start, 3 lives and level 1, so a restart by scene
    // 2's own ScoreManager would show.
    ScoreManager::lifeNum = 2;
    ScoreManager::numLevel = 4;
    e->LoadSceneNow(2);  // brings its own ScoreManager
    e.Frames(2);
    EXPECT_EQ(ScoreManager::instance.get(), &first);
    EXPECT_EQ(ScoreManager::lifeNum, 2);
    EXPECT_EQ(ScoreManager::numLevel, 4);
    // Counts the objects that hold a ScoreManager. Only the first one may remain after the copy
    // from scene 2 has had two frames to go.
    int managers = 0;
    e->world.ForEach(
        [&](engine::GameObject& go) { managers += go.GetComponent<ScoreManager>() != nullptr; });
    EXPECT_EQ(managers, 1);
}

TEST_F(ScoreManagerTest, StateEventAfterTheFirstFrameAndOnEveryChange) {
    // Frames 0 to 2 run without a change in the reported values, so only frame 0 leaves an event.
    Started(3);
    auto states = e.Events("state");
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["f"], 0);
    EXPECT_EQ(states[0]["score"], 500);
    EXPECT_EQ(states[0]["topScore"], 0);
    EXPECT_EQ(states[0]["numLevel"], 1);
    EXPECT_EQ(states[0]["lifeNum"], 3);
    EXPECT_EQ(states[0]["timeDown"], 8000);

    EXPECT_EQ(states[0]["numBee1"], 0);

    // Two changes before the same frame share one event, in frame 3. Frame 4 changes nothing and
    // adds none, and numButter then brings the third event in frame 5.
    ScoreManager::timeDown -= 100;
    ScoreManager::numBee1 = 5;
    e.Frames(2);
    ScoreManager::numButter = 1;  // the live flyer counts are part of the report
    e.Frames(1);
    // states is a copy of the events so far, so it has to be fetched again to see the new ones.
    states = e.Events("state");
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[1]["f"], 3);
    EXPECT_EQ(states[1]["timeDown"], 7900);
    EXPECT_EQ(states[1]["numBee1"], 5);
    EXPECT_EQ(states[2]["f"], 5);
    EXPECT_EQ(states[2]["numButter"], 1);
}

}  // namespace
