/*
 * Checks pausing a running level: what freezes, what resuming restores, and what is left of the
 * level after going to the menu or replaying. PauseTest loads scene 1 and runs half a second of
 * it; the derived fixtures add an advertisement on top, keys, or the loss of focus. Much of the
 * game state sits in statics of ScoreManager that outlive a scene, so tests set them to values far
 * from a new game's and check which ones the buttons put back. A button's direct effects are
 * checked before the next frame, the scene change after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdsSystem.h"
#include "engine/core/Input.h"
#include "engine/shell/HouseAdPictures.h"
#include "rules/ScoreManager.h"
#include "rules/TotalSpawner.h"
#include "services/AdsManager.h"
#include "services/BackGroundSound.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"

namespace {

using engine::Key;
using testing_support::TestEngine;

// The game's own first level with its pause button and panel.
class PauseTest : public ::testing::Test {
protected:
    TestEngine e;

    void SetUp() override {
        e->LoadSceneNow(1);
        e.Frames(30);
    }
    // Presses and releases with no frame between or after, so a test can look at the old scene
    // before the load the button asked for is carried out.
    static void Tap(const char* button) {
        engine::GameObject* go = engine::Find(button);
        ASSERT_NE(go, nullptr) << button;
        engine::PressObject(*go, true);
        engine::PressObject(*go, false);
    }
    // A name that is not in the list records a failure as well as returning false; otherwise
    // EXPECT_FALSE(Sounding(...)) would pass on a misspelt track.
    static bool Sounding(const std::string& name) {
        for (auto& entry : BackGroundSound::instance->sounds)
            if (entry->name == name) return entry->source->isPlaying();
        ADD_FAILURE() << "no entry " << name;
        return false;
    }
    // Reads the panel's own switch, not that of its parents, and takes a missing panel as not
    // shown, as in the menu scene.
    static bool PanelShown() {
        engine::GameObject* panel = engine::Find("PausePanel");
        return panel && panel->activeSelf();
    }
    // The names of the logged ui events, oldest first, so that one comparison checks both which
    // handlers ran and their order.
    std::vector<std::string> Menu() {
        std::vector<std::string> out;
        for (auto& ev : e.Events("ui")) out.push_back(ev["what"]);
        return out;
    }
    // The level table's row as the game state holds it.
    static std::vector<float> Row() {
        using S = ScoreManager;
        // The whole counts are turned to float so that counts, speeds and the frequency fit one
        // vector, and two rows compare with a single ==.
        return {float(S::totalBee1), float(S::totalBee2),   float(S::totalBee3),
                float(S::totalBee4), float(S::totalButter), S::beeSpeed1,
                S::beeSpeed4,        S::catterTreeSpeed,    S::throughCoconutFrequenc};
    }
};

TEST_F(PauseTest, PauseFreezesAndResumePlaysTheLevelMusicWhateverPlayedBefore) {
    // A track other than the level's own is started first, so the test can tell playing the level
    // music from merely continuing what the pause interrupted.
    sounds::ChangeMusic("grumbopreparefall");  // the ape's warning
    ASSERT_TRUE(Sounding("grumbopreparefall"));

    Tap("PauseButton");
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(PanelShown());
    for (const char* track : BackGroundSound::kMusicGroup) EXPECT_FALSE(Sounding(track)) << track;
    // Over the 120 frames that follow, game time and the countdown must stay exactly equal, not
    // just close.
    const float at = engine::Time::time();
    const int32_t countdown = ScoreManager::timeDown;
    e.Frames(120);
    EXPECT_EQ(engine::Time::time(), at);
    EXPECT_EQ(ScoreManager::timeDown, countdown);

    Tap("ResumeButton");
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(Sounding("backgroundscenes1"));
    EXPECT_FALSE(Sounding("grumbopreparefall"));

    const auto ui = e.Events("ui");
    ASSERT_EQ(ui.size(), 2u);
    EXPECT_EQ(ui[0]["what"], "ShowPausePanel");
    // The entries carry the time scale after the switch, 0 for the pause and 1 for the resume, so
    // the scale is changed before the event is logged.
    EXPECT_EQ(ui[0]["timeScale"], 0);
    EXPECT_EQ(ui[1]["what"], "StopShowPanel");
    EXPECT_EQ(ui[1]["timeScale"], 1);
    const auto pauses = e.Events("pause");
    ASSERT_EQ(pauses.size(), 1u);
    EXPECT_EQ(pauses[0]["why"], "button");
}

TEST_F(PauseTest, MenuFromThePauseLeavesANewGameAtNormalSpeed) {
    // Level, row, lives and score are moved away from the values of a new game first, or the
    // checks after the load would hold even if nothing was reset.
    ScoreManager::numLevel = 4;
    ScoreManager::CatterPathJudge(4);
    ScoreManager::lifeNum = 1;
    ScoreManager::score = 12000;
    ScoreManager::numButter = ScoreManager::totalButter;  // a kind at its cap
    Tap("PauseButton");
    Tap("MenuButton");
    // Read before the frame runs, while the instance still belongs to the level being left.
    EXPECT_TRUE(TotalSpawner::instance->unEnable);
    e.Frames(1);
    EXPECT_EQ(e->activeScene(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(ScoreManager::lifeNum, 3);
    EXPECT_EQ(ScoreManager::score, 500);
    EXPECT_EQ(ScoreManager::numLevel, 1);
    EXPECT_EQ(ScoreManager::numButter, 0);  // the next game starts with no enemy alive
    // Taken before CatterPathJudge(1) writes the first level's row. If the two are equal, the menu
    // button had already put that row back in place of level 4's.
    const std::vector<float> row = Row();
    ScoreManager::CatterPathJudge(1);
    EXPECT_EQ(row, Row());
    EXPECT_EQ(Menu(), (std::vector<std::string>{"ShowPausePanel", "LoadMenu"}));
}

TEST_F(PauseTest, ReplayAtLevelFiveRestartsSceneOneKeepingTheLevelAndItsRow) {
    ScoreManager::numLevel = 5;
    ScoreManager::CatterPathJudge(5);
    // Kept for comparison after the replay: lives and score go back to 3 and 500, but level 5 and
    // this row must survive the load.
    const std::vector<float> row = Row();
    ScoreManager::lifeNum = 1;
    ScoreManager::score = 7300;
    Tap("PauseButton");
    Tap("ReplayButton");
    EXPECT_TRUE(TotalSpawner::instance->unEnable);  // switched on before the load
    e.Frames(1);
    EXPECT_EQ(e->activeScene(), 1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(ScoreManager::lifeNum, 3);
    EXPECT_EQ(ScoreManager::score, 500);
    EXPECT_EQ(ScoreManager::numLevel, 5);
    EXPECT_EQ(Row(), row);
    EXPECT_FALSE(TotalSpawner::instance->unEnable);  // the new scene's switch
}

// Leaving by a button stops what the level flow had under way, so nothing of the level
// that was left acts afterwards.
TEST_F(PauseTest, MenuDuringTheNextLevelWaitStaysInTheMenu) {
    ScoreManager::instance->NextLevel(1.5f);
    // Half a second into the wait the player leaves. The 300 frames below, five seconds, give a
    // leftover step time to act, which would show as another scene or level.
    e.Frames(30);
    Tap("PauseButton");
    Tap("MenuButton");
    e.Frames(300);
    EXPECT_EQ(e->activeScene(), 0);
    EXPECT_EQ(ScoreManager::numLevel, 1);
}

TEST_F(PauseTest, MenuDuringTheTallyStopsTheScoreRising) {
    ScoreManager::timeDown = 3000;
    ScoreManager::instance->CalculateScore();
    e.Frames(4 * 60 + 10);
    // Both checks make sure the tally is really under way when the pause comes; otherwise a score
    // of 500 at the end would prove nothing.
    ASSERT_TRUE(ScoreManager::instance->inScoreUp);
    ASSERT_GT(ScoreManager::score, 500);
    Tap("PauseButton");
    Tap("MenuButton");
    // Four more seconds, in which a tally still running would lift the score above the 500 of a
    // new game.
    e.Frames(240);
    EXPECT_EQ(ScoreManager::score, 500);
    EXPECT_FALSE(ScoreManager::instance->inScoreUp);
}

TEST_F(PauseTest, ReplayLeavesNoCountdownAndNoLiveCountsBehind) {
    ScoreManager::instance->StartTimeDown();
    e.Frames(90);
    ASSERT_LT(ScoreManager::timeDown, ScoreManager::kStartTimeDown);
    // These counts are static and do not go with the scene's objects. Left at the cap, they would
    // stand for enemies that no longer exist.
    ScoreManager::numBee1 = ScoreManager::totalBee1;  // a kind at its cap
    ScoreManager::numCatterRow2 = 2;
    Tap("PauseButton");
    Tap("ReplayButton");
    // This frame and the 180 below make 181, about 3 s, still inside the entrance of 4.2 s or 252
    // frames.
    e.Frames(1);
    EXPECT_EQ(ScoreManager::numBee1, 0);
    EXPECT_EQ(ScoreManager::numCatterRow2, 0);
    // The replayed ape's entrance lasts 4.2 s; until it ends the countdown stands still.
    e.Frames(180);
    EXPECT_EQ(ScoreManager::timeDown, ScoreManager::kStartTimeDown);
}

// The advertising gate may change the scene while the game is paused (the player left
// during the advertisement): the next level starts paused, with its panel to resume from.
TEST_F(PauseTest, ALevelLoadedWhilePausedShowsItsPanel) {
    Tap("PauseButton");
    // Stands in for the gate's scene change. The load must keep the time scale at 0 as well as
    // show the panel.
    e->LoadScene(2);
    e.Frames(2);
    ASSERT_EQ(e->activeScene(), 2);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(PanelShown());
    Tap("ResumeButton");
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// A pause carried into the menu would leave it frozen, with no panel to resume from.
TEST_F(PauseTest, TheMenuNeverStartsPaused) {
    Tap("PauseButton");
    ASSERT_EQ(engine::Time::timeScale(), 0);
    e->LoadScene(0);
    e.Frames(2);
    ASSERT_EQ(e->activeScene(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// An interstitial over the level: the page stays until the player closes it.
class AdOverLevelTest : public PauseTest {
protected:
    void SetUp() override {
        // The client goes in before PauseTest::SetUp loads the level, so what the level asks for
        // comes from it. With closesItself false, only the player's key ends the advertisement.
        engine::ads::AdsSystem::Of(*e).UseClient(std::make_unique<engine::ads::HouseAdClient>(
            engine::ads::AdMode::Fill, /*closesItself=*/false,
            std::vector<engine::ads::HouseGame>{{"First", "https://store.example/first"},
                                                {"Second", "https://store.example/second"},
                                                {"Third", "https://store.example/third"}},
            std::make_unique<engine::ads::HouseAdPictures>()));
        PauseTest::SetUp();
        e.Frames(90);  // the interstitial loads
        // Puts the last show one full interval before time zero: at time t the gap is t plus the
        // interval, so the minimum does not hold the next show back.
        AdsManager::instance->lastTimeShowInterstitial = -AdsManager::interstitialMinInterval;
    }
};

TEST_F(AdOverLevelTest, TheKeyThatClosesTheAdvertisementDoesNotPauseTheLevel) {
    AdsManager::instance->ShowInterstitial(1);  // then the main menu, as after a lost game
    e.Frames(10);
    ASSERT_NE(engine::Find("AdInterstitial"), nullptr);
    // Escape also pauses a running level, so one press could be taken twice: by the advertisement
    // and then by the level under it.
    e->input.Queue(Key::Escape, true);
    e.Frames(1);
    e->input.Queue(Key::Escape, false);
    e.Frames(2);
    EXPECT_TRUE(e.Events("pause").empty());
    // Reaching the menu shows that the key did close the advertisement and that the step after it
    // went on.
    ASSERT_EQ(e->activeScene(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

struct KeyCase {
    Key key;
    const char* why;  // nullptr: the key does not pause
};

class PauseKeyTest : public PauseTest, public ::testing::WithParamInterface<KeyCase> {
protected:
    void Press(Key k) {
        e->input.Queue(k, true);
        e.Frames(1);
        e->input.Queue(k, false);
        e.Frames(1);
    }
};

TEST_P(PauseKeyTest, PausesARunningLevelAndResumesFromThePanel) {
    Press(GetParam().key);
    const auto pauses = e.Events("pause");
    if (!GetParam().why) {
        EXPECT_TRUE(pauses.empty());
        EXPECT_FALSE(PanelShown());
        return;
    }
    ASSERT_EQ(pauses.size(), 1u);
    EXPECT_EQ(pauses[0]["why"], GetParam().why);
    EXPECT_TRUE(PanelShown());
    // The same key that paused must also resume, and the resume adds no second pause event.
    Press(GetParam().key);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(Menu(), (std::vector<std::string>{"ShowPausePanel", "StopShowPanel"}));
}

// Back is logged with its own reason, apart from the other pausing keys. The pad's B is listed as
// not pausing, though it does resume, as the next test shows.
INSTANTIATE_TEST_SUITE_P(Keys, PauseKeyTest,
                         ::testing::Values(KeyCase{Key::Escape, "key"}, KeyCase{Key::P, "key"},
                                           KeyCase{Key::PadStart, "key"},
                                           KeyCase{Key::Back, "back"}, KeyCase{Key::PadB, nullptr},
                                           KeyCase{Key::Z, nullptr}),
                         [](const auto& info) {
                             return testing_support::CaseName(engine::KeyName(info.param.key));
                         });

TEST_F(PauseTest, ThePadsBResumesAPausedLevel) {
    Tap("PauseButton");
    // The key is not released: going down is enough to resume.
    e->input.Queue(Key::PadB, true);
    e.Frames(1);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// A pair of events, the player going and coming back, with the reason the pause must be logged
// under.
struct AwayCase {
    engine::AppEvent away, back;
    const char* why;
};

class PauseAwayTest : public PauseTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(PauseAwayTest, LosingThePlayerPausesOnceAndComingBackDoesNotResume) {
    e->input.Queue(GetParam().away);
    e.Frames(1);
    // The second loss comes while the level is already paused and must not log another pause.
    e->input.Queue(GetParam().away);
    e.Frames(1);
    e->input.Queue(GetParam().back);
    e.Frames(30);
    const auto pauses = e.Events("pause");
    ASSERT_EQ(pauses.size(), 1u);
    EXPECT_EQ(pauses[0]["why"], GetParam().why);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    FocusOrBackground, PauseAwayTest,
    ::testing::Values(AwayCase{engine::AppEvent::FocusLost, engine::AppEvent::FocusGained, "focus"},
                      AwayCase{engine::AppEvent::Background, engine::AppEvent::Foreground,
                               "background"}),
    [](const auto& info) { return testing_support::CaseName(info.param.why); });

}  // namespace
