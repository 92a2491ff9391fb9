#include <gtest/gtest.h>

#include <string>

#include "rules/FlowerManager.h"
#include "rules/ScoreManager.h"
#include "support/TestEngine.h"

// The level flow's routines live on the game state, which outlives its scene. A tally
// asked for in the won level and still waiting when the next level's scene loads must
// leave that level alone: its garden unpaid and its level number as it is.

namespace {

using testing_support::TestEngine;

struct LateTally {
    const char* what;
    double loadAt;  // seconds after the tally is asked for; 0: in the frame its step starts
};

bool TallyStarted(TestEngine& e) {
    for (auto& ev : e.Events("play"))
        if (ev["name"] == "addscore") return true;
    return false;
}

class TallyAcrossScenes : public ::testing::TestWithParam<LateTally> {};

TEST_P(TallyAcrossScenes, ATallyStillWaitingAtASceneLoadPaysNothingInTheNewScene) {
    TestEngine e;
    e->LoadSceneNow(1);
    e.Frames(2);
    ScoreManager::timeDown = 0;  // the tally itself is one step; then it waits 0.5 s
    ScoreManager::instance->CalculateScore();
    const double askedAt = e->clock.time();
    const double loadAt = GetParam().loadAt;
    while (loadAt > 0 ? e->clock.time() < askedAt + loadAt : !TallyStarted(e)) e.Frames(1);
    ASSERT_EQ(FlowerManager::instance->number, 0) << "the won level's garden is not paid yet";

    if (loadAt > 0)
        e->LoadScene(2);
    else
        e->LoadSceneNow(2);  // at the end of that frame, as a load asked for in it would be
    e.Frames(6 * 60);
    ASSERT_EQ(e->activeScene(), 2);
    ASSERT_TRUE(FlowerManager::instance);
    EXPECT_FALSE(FlowerManager::instance->inDeleteProcess);
    EXPECT_EQ(FlowerManager::instance->number, 0);
    EXPECT_EQ(ScoreManager::score, 500);
    EXPECT_EQ(ScoreManager::numLevel, 1);
    for (auto& ev : e.Events("play")) EXPECT_NE(ev["name"], "addscoreflower") << ev.dump();
}

INSTANTIATE_TEST_SUITE_P(Waits, TallyAcrossScenes,
                         ::testing::Values(LateTally{"DuringTheFourSecondDelay", 1.0},
                                           LateTally{"InTheFrameTheTallyStepStarts", 0},
                                           LateTally{"DuringTheHalfSecondBeforeTheGarden", 4.2}),
                         [](const ::testing::TestParamInfo<LateTally>& info) {
                             return std::string(info.param.what);
                         });

}  // namespace
