#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "rules/GameManagerController.h"
#include "rules/ScoreManager.h"
#include "rules/TotalSpawner.h"
#include "support/TestEngine.h"
#include "ui/BackGroundSound.h"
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

}  // namespace
