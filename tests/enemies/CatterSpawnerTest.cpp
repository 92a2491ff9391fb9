/*
 * Runs the six caterpillar spawners in a simulated scene and checks how many caterpillars each row
 * ends up with. A test builds a CatterScene, sets the row caps, places the spawners, steps frames
 * at 60 to the second, and then compares the spawners' living children with the counters in
 * ScoreManager and GameManagerController. Those counters and caps are static or reached through a
 * static instance, so the scene has to exist before a test writes to them. The kSpawners table is
 * the reference for what each spawner must hand to its caterpillars.
 */
#include <gtest/gtest.h>

#include <map>

#include "CatterScene.h"
#include "engine/core/GameObject.h"
#include "rules/GameManagerController.h"
#include "rules/ScoreManager.h"
#include "rules/TotalSpawner.h"

namespace {

using catter_test::CatterScene;
using nlohmann::json;

// Rows count from 1, while path is the zero-based index given to PointOf. typePath is the value
// the spawner must write into its caterpillar.
struct SpawnerClass {
    const char* name;
    int row, dir, typePath, path;
};
// In rows 2 and 3 typePath and path do not run in step: typePath 4 belongs to path 2 and typePath
// 3 to path 3.
constexpr SpawnerClass kSpawners[] = {
    {"SpawnerCatterRight1_type1", 1, 1, 1, 0}, {"SpawnerCatterLeft1_type1", 1, -1, 2, 1},
    {"SpawnerCatterLeft1_type2", 2, -1, 4, 2}, {"SpawnerCatterRight1_type2", 2, 1, 3, 3},
    {"SpawnerCatterLeft2", 3, -1, 6, 4},       {"SpawnerCatterRight2", 3, 1, 5, 5},
};

/// The six spawners, each on the first point of its path.
std::map<std::string, engine::GameObject*> PlaceSpawners(CatterScene& s) {
    std::map<std::string, engine::GameObject*> out;
    for (const SpawnerClass& k : kSpawners) {
        const engine::Vec3 at = s.PointOf(k.path, 0);
        out[k.name] =
            s.e->Instantiate(json{{"name", k.name},
                                  {"position", {at.x, at.y}},
                                  {"components", {{{"type", k.name}, {"catter", "Catterpilla"}}}}});
    }
    return out;
}

// Handles that no longer resolve are skipped, and so are caterpillars already marked for
// destruction, so the result holds only living ones.
std::vector<CatterpillaController*> ChildrenOf(const engine::GameObject& spawner) {
    std::vector<CatterpillaController*> out;
    for (engine::ObjectHandle h : spawner.children())
        if (engine::GameObject* go = engine::Resolve(h))
            if (auto* c = go->GetComponent<CatterpillaController>(); c && !go->pendingDestroy())
                out.push_back(c);
    return out;
}

void SetCaps(int32_t row1, int32_t row2, int32_t row3) {
    ScoreManager::totalCatterRow1 = row1;
    ScoreManager::totalCatterRow2 = row2;
    ScoreManager::totalCatterRow3 = row3;
}

TEST(CatterSpawners, EachRowFillsToItsCapWithTheSpawnersDirAndPath) {
    struct Case {
        int scene;
        int caps[3];
        int made[3];  // caterpillars per row at the end
    };
    // A made value below its cap appears only in the last case, where row 1 stays empty although
    // its cap is 2.
    const Case cases[] = {{1, {1, 0, 2}, {1, 0, 2}},
                          {3, {2, 1, 0}, {2, 1, 0}},
                          {0, {2, 1, 1}, {0, 1, 1}}};  // no known scene type: no row 1
    for (const Case& k : cases) {
        SCOPED_TRACE(k.scene);
        CatterScene s(k.scene);
        SetCaps(k.caps[0], k.caps[1], k.caps[2]);
        auto spawners = PlaceSpawners(s);
        // Forty seconds give each spawner at least eight attempts at 5 s or less apart, far more
        // than the largest cap needs.
        s.Frames(40 * 60);
        int perRow[3] = {};
        int total = 0;
        for (const SpawnerClass& sc : kSpawners) {
            for (CatterpillaController* c : ChildrenOf(*spawners[sc.name])) {
                ++perRow[sc.row - 1];
                ++total;
                EXPECT_EQ(c->dir, sc.dir) << sc.name;
                EXPECT_EQ(c->typePath, sc.typePath) << sc.name;
            }
        }
        for (int r = 0; r < 3; ++r) EXPECT_EQ(perRow[r], k.made[r]) << "row " << r + 1;
        // The children counted above and the game's own counters must agree, so a counter that is
        // raised without a caterpillar shows up here.
        EXPECT_EQ(ScoreManager::numCatterRow1, k.made[0]);
        EXPECT_EQ(ScoreManager::numCatterRow2, k.made[1]);
        EXPECT_EQ(ScoreManager::numCatterRow3, k.made[2]);
        EXPECT_EQ(GameManagerController::instance->numCatter, total);
        // The first attempt comes 1 to 5 s after the start.
        const auto setups = s.Reports("setup");
        if (total > 0) {
            ASSERT_FALSE(setups.empty());
            EXPECT_GE(setups[0]["f"].get<int>(), 60);
            EXPECT_LE(setups[0]["f"].get<int>(), 5 * 60 + 3);
        }
    }
}

TEST(CatterSpawners, ARowAtItsCapGetsANewCaterpillarAfterOneIsKilled) {
    CatterScene s(1);
    SetCaps(1, 0, 0);
    auto spawners = PlaceSpawners(s);
    // The first attempt comes within 5 s, and the sixth second is slack.
    ASSERT_TRUE(s.RunUntil([] { return ScoreManager::numCatterRow1 == 1; }, 6 * 60));
    // Ten more seconds make both row-1 spawners try again while the row is full.
    s.Frames(10 * 60);
    // Either row-1 spawner may have won the single place, so the children of both are gathered.
    auto alive = ChildrenOf(*spawners["SpawnerCatterRight1_type1"]);
    for (auto* c : ChildrenOf(*spawners["SpawnerCatterLeft1_type1"])) alive.push_back(c);
    ASSERT_EQ(alive.size(), 1u);
    s.Touch(*alive[0], "BigBullet");
    EXPECT_EQ(ScoreManager::numCatterRow1, 0);
    EXPECT_EQ(GameManagerController::instance->numCatter, 0);
    // Either spawner's next attempt, at most 5 s later, refills the row.
    ASSERT_TRUE(s.RunUntil([] { return ScoreManager::numCatterRow1 == 1; }, 5 * 60 + 2));
    EXPECT_EQ(GameManagerController::instance->numCatter, 1);
    // One setup for the first caterpillar and one for its replacement: the attempts made at the
    // full row produced nothing.
    EXPECT_EQ(s.Reports("setup").size(), 2u);
}

TEST(CatterSpawners, NothingIsMadeWhileTheSpawnSwitchIsOn) {
    CatterScene s(1);
    SetCaps(2, 2, 2);
    // Unenable() is the call that stops spawning, and DoEnable() below lets it start again.
    TotalSpawner::instance->Unenable();
    PlaceSpawners(s);
    s.Frames(30 * 60);
    EXPECT_TRUE(s.Reports("setup").empty());
    EXPECT_EQ(GameManagerController::instance->numCatter, 0);
    EXPECT_EQ(
        ScoreManager::numCatterRow1 + ScoreManager::numCatterRow2 + ScoreManager::numCatterRow3, 0);
    TotalSpawner::instance->DoEnable();
    EXPECT_TRUE(s.RunUntil([] { return ScoreManager::numCatterRow1 > 0; }, 5 * 60 + 2));
}

TEST(CatterSpawners, InTheGroundSceneRowOneObeysTheScenesLimitInstead) {
    CatterScene s(2);
    // Here numCatter is held to this total of 2, and fullCatter is expected once it is reached.
    GameManagerController::instance->totalCatter = 2;
    SetCaps(0, 0, 0);  // ignored by row 1 here, obeyed by rows 2 and 3
    auto spawners = PlaceSpawners(s);
    s.Frames(40 * 60);
    EXPECT_EQ(GameManagerController::instance->numCatter, 2);
    EXPECT_TRUE(GameManagerController::instance->fullCatter);
    EXPECT_EQ(ScoreManager::numCatterRow1, 0) << "no row counter is raised";
    int made = 0;
    for (const SpawnerClass& sc : kSpawners)
        for (CatterpillaController* c : ChildrenOf(*spawners[sc.name])) {
            // Rows 2 and 3 still have caps of 0, so both caterpillars must come from row 1.
            EXPECT_EQ(sc.row, 1) << sc.name;
            EXPECT_EQ(c->dir, sc.dir);
            EXPECT_EQ(c->typePath, 0) << "the template's";
            EXPECT_TRUE(c->enableCreepUnderGround);
            ++made;
        }
    EXPECT_EQ(made, 2);
}

TEST(CatterSpawners, ACaterpillarGoesWithItsSpawner) {
    CatterScene s(1);
    SetCaps(1, 0, 0);
    auto spawners = PlaceSpawners(s);
    ASSERT_TRUE(s.RunUntil([] { return ScoreManager::numCatterRow1 == 1; }, 6 * 60));
    for (const char* name : {"SpawnerCatterRight1_type1", "SpawnerCatterLeft1_type1"}) {
        for (CatterpillaController* c : ChildrenOf(*spawners[name])) {
            // The reference turns false once its object is gone, so it can still be tested when
            // the raw pointer c can no longer be used.
            const engine::ObjectRef caterpillar(&c->gameObject());
            s.e->Destroy(*spawners[name]);
            s.Frames(1);
            EXPECT_FALSE(caterpillar);
            // Leaves at once, because the list being walked holds a pointer to the destroyed
            // caterpillar. FAIL is reached only if neither spawner had a child.
            return;
        }
    }
    FAIL() << "no caterpillar under a row-1 spawner";
}

}  // namespace
