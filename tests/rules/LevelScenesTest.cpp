#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "ape/KingGrumboController.h"
#include "engine/gfx/Camera.h"
#include "rules/GameManagerController.h"
#include "rules/ScoreManager.h"
#include "rules/TotalSpawner.h"
#include "services/AdsManager.h"
#include "services/BackGroundSound.h"
#include "support/TestEngine.h"
#include "ui/CanvasController.h"
#include "ui/Setting.h"

namespace {

using testing_support::RunGrumbo;
using testing_support::TempDir;
using testing_support::TestEngine;

// The game's own level scenes, as shipped in data/.

TEST(LevelScenes, SceneOneShowsANewGameAFifthOfASecondAfterTheFirstFrame) {
    TempDir dir;
    const std::string trace = (dir.path() / "trace.jsonl").string();
    std::string output;
    ASSERT_EQ(RunGrumbo("--headless --scene 1 --seconds 0.3 --trace " + trace + " --data-dir " +
                            dir.path().string(),
                        &output),
              0)
        << output;
    const std::set<std::string> hud = {"ScoreLabel", "TopScoreLabel", "LevelLabel", "LifeLabel",
                                       "TimeLabel"};
    std::map<std::string, std::string> shown;  // the HUD's label texts, all written in frame 12
    std::istringstream lines(testing_support::ReadFile(trace));
    for (std::string line; std::getline(lines, line);) {
        const auto ev = nlohmann::json::parse(line);
        if (ev["ev"] != "label" || !hud.count(ev["name"])) continue;
        EXPECT_EQ(ev["f"], 12) << line;
        shown[ev["name"]] = ev["text"];
    }
    EXPECT_EQ(shown, (std::map<std::string, std::string>{{"ScoreLabel", "0000500"},
                                                         {"LevelLabel", "01"},
                                                         {"LifeLabel", "03"},
                                                         {"TimeLabel", "8000"}}))
        << "the best score of a fresh device (0) leaves its label as the scene has it";
}

TEST(LevelScenes, EveryLevelSceneHoldsTheStateObjectsAndItsSceneType) {
    const std::pair<int, int> types[] = {{1, 1}, {2, 2}, {3, 3}, {4, 1}};
    for (auto [scene, type] : types) {
        TestEngine e;
        e->LoadSceneNow(scene);
        ASSERT_TRUE(GameManagerController::instance) << "scene " << scene;
        EXPECT_EQ(GameManagerController::instance->scenesNumber, type) << "scene " << scene;
        EXPECT_TRUE(ScoreManager::instance) << "scene " << scene;
        EXPECT_TRUE(TotalSpawner::instance) << "scene " << scene;
        EXPECT_TRUE(Setting::instance) << "scene " << scene;
        ASSERT_TRUE(CanvasController::instance) << "scene " << scene;
        EXPECT_TRUE(e->world.FindWithTag("Perfect")) << "scene " << scene;
        EXPECT_TRUE(e->world.FindWithTag("gameover")) << "scene " << scene;
        EXPECT_TRUE(engine::Camera::main()) << "scene " << scene;
        ASSERT_TRUE(BackGroundSound::instance) << "scene " << scene;
        std::set<std::string> names;
        for (auto& entry : BackGroundSound::instance->sounds) names.insert(entry->name);
        EXPECT_EQ(names.size(), 17u) << "scene " << scene;
        for (const char* music : BackGroundSound::kMusicGroup)
            EXPECT_TRUE(names.count(music)) << music;
    }
}

TEST(LevelScenes, SingletonsCarryOverOrStartFreshAcrossSceneLoads) {
    TestEngine e;
    e->LoadSceneNow(1);
    e.Frames(2);
    // Handles, not addresses: a new object may reuse a removed one's memory.
    const engine::ObjectHandle score = ScoreManager::instance.handle();
    const engine::ObjectHandle sounds = BackGroundSound::instance.handle();
    const engine::ObjectHandle setting = Setting::instance.handle();
    const engine::ObjectHandle hud = CanvasController::instance.handle();
    TotalSpawner::instance->Unenable();
    GameManagerController::instance->lostflower2 = true;
    ScoreManager::score = 4200;

    e->LoadScene(2);
    e.Frames(1);
    EXPECT_EQ(ScoreManager::instance.handle(), score);
    EXPECT_EQ(BackGroundSound::instance.handle(), sounds);
    EXPECT_EQ(Setting::instance.handle(), setting);
    ASSERT_TRUE(CanvasController::instance);
    EXPECT_NE(CanvasController::instance.handle(), hud);
    EXPECT_FALSE(TotalSpawner::instance->unEnable);
    EXPECT_FALSE(GameManagerController::instance->lostflower2);
    EXPECT_EQ(GameManagerController::instance->scenesNumber, 2);
    EXPECT_EQ(ScoreManager::score, 4200);
    EXPECT_EQ(ScoreManager::lifeNum, 3);

    std::map<std::string, int> copies;
    e->world.ForEach([&](engine::GameObject& go) {
        copies["score"] += go.GetComponent<ScoreManager>() != nullptr;
        copies["sounds"] += go.GetComponent<BackGroundSound>() != nullptr;
        copies["setting"] += go.GetComponent<Setting>() != nullptr;
        copies["hud"] += go.GetComponent<CanvasController>() != nullptr;
        copies["scene"] += go.GetComponent<GameManagerController>() != nullptr;
        copies["spawn"] += go.GetComponent<TotalSpawner>() != nullptr;
    });
    for (auto& [what, n] : copies) EXPECT_EQ(n, 1) << what;
}

// An idle player in scene 1: the ape comes down and falls on it three times. Each lost
// life resets the board 1.7 s later and the countdown waits for the replayed entrance; the
// last one ends the game in the main menu, through the advertising gate.
TEST(LevelScenes, AnIdlePlayerLosesThreeLivesAndTheGameEndsInTheMenu) {
    TestEngine e{testing_support::CalmAssets()};  // only the ape takes the lives
    e->LoadSceneNow(1);
    int menuFrame = -1;
    for (int f = 0; f < 100 * 60 && menuFrame < 0; ++f) {
        e.Frames(1);
        if (e->activeScene() == 0) menuFrame = f;
    }
    ASSERT_GE(menuFrame, 0) << "the game did not end within 100 s";

    struct State {
        int f, score, numLevel, lifeNum, timeDown;
    };
    std::vector<State> states;
    for (auto& ev : e.Events("state"))
        states.push_back({ev["f"], ev["score"], ev["numLevel"], ev["lifeNum"], ev["timeDown"]});
    std::vector<int> musicStarts;  // the ape's entrance ends with the level music
    for (auto& ev : e.Events("play"))
        if (ev["name"] == "backgroundscenes1") musicStarts.push_back(ev["f"]);

    std::vector<size_t> lifeLost;
    for (size_t i = 1; i < states.size(); ++i) {
        const State &was = states[i - 1], &now = states[i];
        EXPECT_EQ(now.score, 500);
        if (now.lifeNum == was.lifeNum - 1) lifeLost.push_back(i);
        if (now.timeDown == was.timeDown - 100) {
            // Ticks come a second apart, the first a second after an entrance ends.
            const bool afterEntrance =
                std::count(musicStarts.begin(), musicStarts.end(), now.f - 60);
            EXPECT_TRUE(afterEntrance || states[i - 1].f == now.f - 60)
                << "tick at frame " << now.f;
        }
    }
    ASSERT_EQ(lifeLost.size(), 3u);
    EXPECT_GE(musicStarts.size(), 3u) << "the first entrance and two replays";
    for (size_t k = 0; k < 2; ++k) {
        const State& reset = states[lifeLost[k] + 1];
        EXPECT_EQ(reset.f, states[lifeLost[k]].f + 102) << "the board reset comes 1.7 s later";
        EXPECT_EQ(reset.timeDown, 8000);
        EXPECT_EQ(reset.lifeNum, 2 - static_cast<int>(k));
    }
    const State& last = states[lifeLost[2]];
    const State& newGame = states.back();
    EXPECT_EQ(last.lifeNum, 0);
    EXPECT_EQ(newGame.f, last.f + 96) << "0.1 s to the display, 1.5 s of display";
    EXPECT_EQ(newGame.lifeNum, 3);
    EXPECT_EQ(newGame.numLevel, 1);
    // A minute has passed: the gate shows an interstitial first and goes to the menu on
    // the frame after it is closed.
    int shown = -1, closed = -1;
    for (auto& ev : e.Events("ad")) {
        if (ev["what"] == "interstitial-shown") shown = ev["f"];
        if (ev["what"] == "interstitial-closed") closed = ev["f"];
    }
    EXPECT_EQ(shown, newGame.f);
    EXPECT_GT(closed, shown);
    EXPECT_EQ(menuFrame, closed + 1);
}

// Scene 1 won after the first countdown tick, with every flower kept: the countdown goes
// into the score, the flowers and the all-five bonus are paid, and level 2 starts in
// scene 2.
TEST(LevelScenes, AWonLevelIsTalliedIntoTheNextLevelsScene) {
    TestEngine e;
    e->LoadSceneNow(1);
    e.Frames(1);
    for (int f = 0; f < 600 && ScoreManager::timeDown == 8000; ++f) e.Frames(1);
    ASSERT_EQ(ScoreManager::timeDown, 7900);
    KingGrumboController::instance->runAway = true;  // pushed high enough: the ape gives up
    const int won = static_cast<int>(e->clock.frame());
    e.Frames(1);
    int switchedOn = 0, frames = 0;  // the spawn switch stays on until the scene changes
    for (; frames < 60 * 60 && e->activeScene() == 1; ++frames) {
        switchedOn += TotalSpawner::instance->unEnable;
        e.Frames(1);
    }
    ASSERT_EQ(e->activeScene(), 2);
    EXPECT_EQ(switchedOn, frames);

    std::map<std::string, std::vector<int>> sounds;
    for (auto& ev : e.Events("play")) sounds[ev["name"]].push_back(ev["f"]);
    std::map<int, nlohmann::json> stateAt;
    for (auto& ev : e.Events("state")) stateAt[ev["f"]] = ev;
    auto before = [&](int frame) { return std::prev(stateAt.lower_bound(frame))->second; };

    // The climb-away keeps calling for the tally; after the first, each is a one-step tally.
    ASSERT_FALSE(sounds["addscore"].empty());
    const int tally = sounds["addscore"][0];
    EXPECT_GE(tally, won + 240);
    const auto atTally = before(tally + 1);
    ASSERT_EQ(sounds["addscoreflower"].size(), 5u);
    const auto atFlowers = before(sounds["addscoreflower"][0]);
    EXPECT_EQ(atFlowers["timeDown"], 0);
    EXPECT_EQ(atFlowers["score"], 500 + atTally["timeDown"].get<int>());
    const auto last = stateAt.rbegin()->second;
    EXPECT_EQ(last["score"], atFlowers["score"].get<int>() + 5 * 500 + 3000);
    EXPECT_EQ(last["numLevel"], 2);
    EXPECT_EQ(last["lifeNum"], 3);
    EXPECT_EQ(ScoreManager::totalBee1, 1);  // level 2's row
    EXPECT_EQ(ScoreManager::beeSpeed4, 1.5f);
    EXPECT_EQ(e.Events("scene").back()["f"], last["f"].get<int>() + 96)
        << "the Perfect display: 0.1 s, then 1.5 s";
    EXPECT_EQ(GameManagerController::instance->scenesNumber, 2);
    EXPECT_FALSE(TotalSpawner::instance->unEnable) << "a fresh switch in the new scene";
}

// The banner arrives a second into scene 1, after its HUD's first frame: that camera stays.
// Scene 2's HUD finds it loaded and lifts the view by the banner's height in world units
// (a tenth of the screen: 0.2 of the orthographic size) less 0.6 for a type-2 scene.
TEST(LevelScenes, TheHudMakesRoomForABannerLoadedBeforeItsFirstFrame) {
    TestEngine e;
    e->LoadSceneNow(1);
    const float firstY = engine::Camera::main()->gameObject().position().y;
    e.Frames(120);
    EXPECT_GT(AdsManager::CurrentBannerHeight(), 0.f);
    EXPECT_EQ(engine::Camera::main()->gameObject().position().y, firstY);

    e->LoadScene(2);
    e.Frames(1);
    engine::Camera& camera = *engine::Camera::main();
    const float startY = camera.gameObject().position().y;
    e.Frames(1);
    EXPECT_NEAR(camera.gameObject().position().y, startY + 0.2f * camera.orthographicSize - 0.6f,
                1e-5f);
    e.Frames(60);
    EXPECT_NEAR(camera.gameObject().position().y, startY + 0.2f * camera.orthographicSize - 0.6f,
                1e-5f)
        << "moved once only";
}

}  // namespace
