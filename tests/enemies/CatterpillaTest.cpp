/*
 * Drives single caterpillars through their whole life: setup by scene type, the walk along a tree
 * path, creeping on the ground, small hits, walls and removal. Each test makes a caterpillar in a
 * CatterScene, steps frames, and reads its public fields, its look and the events the scene
 * reports. currentPathID is the point being headed for, and most checks on the tree hang on it. A
 * look set by one frame's triggers is visible only a frame later, so several tests step an extra
 * frame before reading it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "CatterScene.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/SpriteRenderer.h"
#include "rules/GameManagerController.h"
#include "rules/ScoreManager.h"
#include "rules/TotalSpawner.h"

namespace {

using catter_test::CatterScene;
using catter_test::Points;
using nlohmann::json;

// A dir of 1 means towards smaller x, so that caterpillar faces left while moving forward.
const char* Forward(int dir) {
    return dir == 1 ? "CreepLeft" : "CreepRight";
}
// The look for retreating along the path, which is the mirror of Forward.
const char* Backward(int dir) {
    return dir == 1 ? "CreepRight" : "CreepLeft";
}

TEST(CatterpillaSetup, TheSceneTypeChoosesTheModeSpeedsAndStartLook) {
    struct Case {
        int scene, dir;
        bool tree, ground;
        const char* look;  // after the first frames
    };
    // Scenes 1 and 3 give the tree mode and scene 2 the ground mode. With neither mode the look
    // does not follow dir: the last case has dir -1 and still shows CreepLeft.
    const Case cases[] = {
        {1, 1, true, false, "CreepLeft"},  {3, -1, true, false, "CreepRight"},
        {2, 1, false, true, "CreepLeft"},  {2, -1, false, true, "CreepRight"},
        {0, 1, false, false, "CreepLeft"}, {4, -1, false, false, "CreepLeft"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "scene " << k.scene << " dir " << k.dir);
        CatterScene s(k.scene);
        // Both speeds are set before the caterpillar is made, since its setup copies them. It
        // takes both whatever the mode, as the checks on speedPath and speed show.
        ScoreManager::catterTreeSpeed = 1.5f;
        ScoreManager::catterGroundSpeed = 0.9f;
        const engine::Vec3 start = k.tree ? s.PointOf(0, 0) : engine::Vec3{0.5f, -2, 0};
        auto& c = s.Make(1, k.dir, start);
        s.Frames(2);
        EXPECT_EQ(c.inTree, k.tree);
        EXPECT_EQ(c.enableCreepUnderGround, k.ground);
        EXPECT_FLOAT_EQ(c.speedPath, 1.5f);
        EXPECT_FLOAT_EQ(c.speed, 0.9f);
        EXPECT_EQ(CatterScene::Look(c), k.look);
        const float x = c.gameObject().position().x;
        // Sixty frames are one second, so the distance equals the speed: with dir -1 on the ground
        // x grows by 0.9.
        s.Frames(60);
        const float moved = c.gameObject().position().x - x;
        if (k.ground) {
            EXPECT_NEAR(moved, -0.9f * k.dir, 1e-4f);
        } else if (!k.tree) {
            EXPECT_EQ(moved, 0);
        }
        ASSERT_EQ(s.Reports("setup").size(), 1u);
        EXPECT_EQ(s.Reports("setup")[0]["mode"], k.tree ? "tree" : k.ground ? "ground" : "none");
    }
}

TEST(CatterpillaSetup, TypePathChoosesThePathAndOtherValuesKeepTheTemplates) {
    struct Case {
        int typePath, preset, path;
    };
    // Types 1 to 6 override the preset path. The last case shows the other branch: type 9 is
    // unknown, so the preset 4 stays.
    const Case cases[] = {{1, 0, 0}, {2, 0, 1}, {3, 0, 3}, {4, 0, 2}, {5, 0, 5},
                          {6, 0, 4}, {0, 0, 0}, {7, 0, 0}, {9, 4, 4}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typePath);
        CatterScene s(1);
        auto& c = s.Make(k.typePath, 1, s.PointOf(k.path, 0));
        // Setup runs in the first frame, so a value written here, before any frame, stands in for
        // one from the template.
        c.pathID = k.preset;
        s.Frames(1);
        EXPECT_EQ(c.pathID, k.path);
        EXPECT_EQ(c.currentPathID, 1) << "it started on point 0 of its own path";
        EXPECT_TRUE(c.oneShot2);
    }
}

// Runs the caterpillar to the end of its path; for every frame, its waypoint index and
// whether it may be shot, with the look that frame's triggers gave (seen a frame later).
struct Walk {
    // The three lists have one entry per frame and equal length, so entry f of each describes the
    // same frame.
    std::vector<int> index;
    std::vector<bool> shootable;
    std::vector<std::string> look;
};

// Expects a caterpillar that is still on the tree, or the index list stays empty. The loop gives
// up after a minute of frames, so callers assert that the ground was reached.
Walk WalkToTheGround(CatterScene& s, CatterpillaController& c) {
    Walk w;
    for (int f = 0; f < 60 * 60 && !c.enableCreepUnderGround; ++f) {
        s.Frames(1);
        // What is visible now was triggered by the frame before, so the first pass has nothing to
        // store.
        if (!w.index.empty()) w.look.push_back(CatterScene::Look(c));
        w.index.push_back(c.currentPathID);
        w.shootable.push_back(c.canBeShot);
    }
    // One extra frame brings out the look of the last recorded frame and evens up the lists.
    s.Frames(1);
    w.look.push_back(CatterScene::Look(c));
    return w;
}

TEST(CatterpillaTree, PointEventsAlongAPathOfEightPoints) {
    for (int dir : {1, -1}) {
        SCOPED_TRACE(dir);
        CatterScene s(1);
        auto& c = s.Make(1, dir, s.PointOf(0, 0));
        const Walk w = WalkToTheGround(s, c);
        ASSERT_TRUE(c.enableCreepUnderGround);
        EXPECT_FALSE(c.inTree);
        // The index ends one past the last point, which is 7.
        EXPECT_EQ(w.index.back(), 8);
        for (size_t f = 0; f < w.index.size(); ++f) {
            const int i = w.index[f];
            SCOPED_TRACE(testing::Message() << "frame " << f << " index " << i);
            // It can be shot once point 1 is behind it, that is, from the moment it heads for
            // point 2.
            EXPECT_EQ(w.shootable[f], i >= 2);
            // The drop look starts when point 3 is reached and ends when point 5 is reached, which
            // is while the index is 4 or 5.
            const bool drop = i == 4 || i == 5;
            EXPECT_EQ(w.look[f], drop ? "Down" : Forward(dir));
        }
        std::vector<int> reached;
        for (auto& ev : s.Reports("wp")) reached.push_back(ev["i"]);
        EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
        EXPECT_EQ(s.Reports("ground").size(), 1u);
        // From the end of the path it creeps on at its floor's height.
        const engine::Vec3 end = c.gameObject().position();
        s.Frames(30);
        // Thirty frames are half a second, so at 0.6 units per second it moves 0.3, to the left
        // for dir 1.
        EXPECT_NEAR(c.gameObject().position().x, end.x - 0.6f * 0.5f * dir, 1e-4f);
        EXPECT_EQ(c.gameObject().position().y, end.y);
    }
}

TEST(CatterpillaTree, APathOfFewerThanSevenPointsEndsBeforeItsLaterEvents) {
    struct Case {
        Points points;
        const char* endLook;  // with five points the drop has begun, with three it has not
    };
    // The drop begins at index 4 and would end at index 6. Three points stop at index 3, before it
    // begins, and five stop at index 5, so the Down look is never replaced.
    const Case cases[] = {{Points{{2, 0}, {1, 0}, {0, 0}}, "CreepLeft"},
                          {Points{{2, 0}, {1, 0}, {0, 0}, {0, -1}, {0, -2}}, "Down"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.points.size());
        CatterScene s(1, k.points);
        auto& c = s.Make(1, 1, s.PointOf(0, 0));
        const Walk w = WalkToTheGround(s, c);
        ASSERT_TRUE(c.enableCreepUnderGround);
        EXPECT_EQ(w.index.back(), static_cast<int>(k.points.size()));
        EXPECT_TRUE(c.canBeShot);
        EXPECT_EQ(w.look.back(), k.endLook);
        s.Frames(60);
        EXPECT_EQ(CatterScene::Look(c), k.endLook) << "nothing changes its look on the ground";
    }
}

TEST(CatterpillaTree, SmallHitsBeforePointOneOrWhileGoingBackDoNothing) {
    CatterScene s(1);
    // Starting a unit off point 0: heading for it, then for point 1.
    auto& c = s.Make(1, 1, s.PointOf(0, 0) + engine::Vec3{1, 0, 0});
    // The start off the path is what makes index 0 last long enough to be tested. From a start on
    // point 0 the first frame would already move on to 1.
    for (int target : {0, 1}) {
        SCOPED_TRACE(target);
        ASSERT_TRUE(s.RunUntil([&] { return c.currentPathID == target; }, 600));
        s.Frames(5);
        s.Touch(c, "Bullet");
        EXPECT_FALSE(c.goBack);
        EXPECT_FALSE(c.canBeShot);
    }
    ASSERT_TRUE(s.RunUntil([&] { return c.currentPathID == 3; }, 600));
    // The distance from point 2 keeps the retreat from arriving there within the next few frames,
    // which would lower the index for a proper reason and hide a wrong second step.
    s.Frames(60);  // well past point 2
    s.Touch(c, "Bullet");
    EXPECT_TRUE(c.goBack);
    s.Frames(2);
    // The hit came while heading for point 3, so the retreat aims at point 2.
    ASSERT_EQ(c.currentPathID, 2);
    s.Touch(c, "Bullet");  // going back: not shootable
    EXPECT_TRUE(c.goBack);
    // oneShot records that the index has already been stepped back for this retreat. It keeps
    // later frames from stepping it again.
    EXPECT_TRUE(c.oneShot);
    s.Frames(1);
    EXPECT_EQ(c.currentPathID, 2) << "no second step back";
    EXPECT_EQ(s.Reports("back").size(), 1u);
}

TEST(CatterpillaTree, SentBackApproachingPointFiveItClimbsBackToPointOne) {
    for (int dir : {1, -1}) {
        SCOPED_TRACE(dir);
        CatterScene s(1);
        auto& c = s.Make(2, dir, s.PointOf(1, 0));
        ASSERT_TRUE(s.RunUntil([&] { return c.currentPathID == 5; }, 60 * 20));
        s.Frames(60);  // well past point 4
        s.Touch(c, "Bullet");
        EXPECT_TRUE(c.goBack);
        EXPECT_FALSE(c.canBeShot);
        // The hit clears oneShot2, and it is expected to be set again once the caterpillar is
        // heading forward.
        EXPECT_FALSE(c.oneShot2);

        // The target of each frame going back, and the look its triggers give, seen in
        // the frame after.
        std::vector<int> targets;
        const char* wanted = nullptr;
        for (int f = 0; f < 60 * 20 && c.goBack; ++f) {
            // Works out the point the coming frame will aim at. Right after the hit the index is
            // still 5 and oneShot is false, giving 4. Once oneShot is set the index itself is the
            // target.
            const int target = c.currentPathID - (c.oneShot ? 0 : 1);
            s.Frames(1);
            if (wanted) {
                EXPECT_EQ(CatterScene::Look(c), wanted) << "after target " << targets.back();
            }
            if (targets.empty() || targets.back() != target) targets.push_back(target);
            // Kept for the next pass, when the look becomes visible. Targets 4 and 3 swing, while
            // 2 and 1 creep backward.
            wanted = target == 1 || target == 2 ? Backward(dir) : "Swing";
        }
        targets.push_back(c.currentPathID);
        EXPECT_FALSE(c.goBack);
        EXPECT_FALSE(c.oneShot);
        // Back at point 1 it can be shot again at once, without waiting to reach another point.
        EXPECT_TRUE(c.canBeShot);
        EXPECT_TRUE(c.inTree);
        s.Frames(2);  // forward again, heading for point 2
        EXPECT_EQ(c.currentPathID, 2);
        EXPECT_EQ(CatterScene::Look(c), Forward(dir));
        EXPECT_TRUE(c.oneShot2);
    }
}

TEST(CatterpillaGround, ASmallHitMakesItHarmlessForTwoSecondsWithoutRestarting) {
    CatterScene s(2);
    auto& c = s.Make(0, 1, {0, -2, 0});
    auto* sprite = c.GetComponent<engine::SpriteRenderer>();
    s.Frames(2);
    s.Touch(c, "Bullet");
    EXPECT_TRUE(c.idleState);
    // The tag is what changes while it is harmless, and the sprite turns partly transparent along
    // with it.
    EXPECT_EQ(c.gameObject().tag, "notEnermy");
    EXPECT_LT(sprite->color.a, 1);
    const engine::Vec3 at = c.gameObject().position();
    s.Frames(60);
    // This hit falls one second into the two, so a restarted timer would run about a second too
    // long.
    s.Touch(c, "Bullet");  // harmless already: the 2 s run on
    EXPECT_EQ(CatterScene::Look(c), "Swing");
    EXPECT_EQ(c.gameObject().position().x, at.x);
    ASSERT_TRUE(s.RunUntil([&] { return !c.idleState; }, 120));
    // Two frames before the hit, one to notice it and 120 of idling make 123. A restart at the
    // second hit would end near frame 182.
    EXPECT_NEAR(s.e->clock.frame(), 2 + 1 + 120, 1);
    EXPECT_EQ(c.gameObject().tag, "Enermy");
    EXPECT_EQ(sprite->color.a, 1);
    s.Frames(1);
    EXPECT_EQ(CatterScene::Look(c), "CreepLeft");
    EXPECT_LT(c.gameObject().position().x, at.x);
    // One report each for turning harmless and turning deadly confirms that the second hit did not
    // begin a new idle period.
    EXPECT_EQ(s.Reports("idle").size(), 1u);
    EXPECT_EQ(s.Reports("deadly").size(), 1u);
}

TEST(CatterpillaGround, WallsTurnItOnlyOffTheTree) {
    {
        // On the tree the path alone steers it, so a wall contact must leave dir as it was.
        CatterScene s(1);
        auto& c = s.Make(1, 1, s.PointOf(0, 0));
        s.Frames(2);
        s.Touch(c, "wall");
        EXPECT_EQ(c.dir, 1);
    }
    CatterScene s(2);
    auto& c = s.Make(0, 1, {0, -2, 0});
    s.Frames(2);
    // Each touch flips dir, starting from 1, so the expected values alternate from -1.
    for (int dir : {-1, 1, -1}) {
        s.Touch(c, "wall");
        EXPECT_EQ(c.dir, dir);
        s.Frames(1);
        EXPECT_EQ(CatterScene::Look(c), Forward(dir));
    }
}

// The game's own walls of the bottom floor, met through physics.
TEST(CatterpillaGround, ItCreepsToAndFroBetweenTheWallsOfItsFloor) {
    CatterScene s(2);
    const auto part = json::parse(testing_support::ReadFile(std::filesystem::path(GRUMBO_DATA_DIR) /
                                                            "scenes" / "parts" / "walls.json"));
    for (const auto& wall : part.at("objects")) s.e->Instantiate(wall);
    // It starts near the right-hand end with dir 1, so the left-hand wall is the first one it
    // meets.
    auto& c = s.Make(0, 1, {1.75f, -2.9f, 0});
    // Both start beyond the floor's opposite ends, so the first frame replaces them with real
    // positions.
    float lo = 10, hi = -10;
    for (int f = 0; f < 60 * 20; ++f) {
        s.Frames(1);
        lo = std::min(lo, c.gameObject().position().x);
        hi = std::max(hi, c.gameObject().position().x);
    }
    const auto turns = s.Reports("turn");
    // Stops the test here if there are too few turns, because the next lines index the first two.
    ASSERT_GE(turns.size(), 2u);
    EXPECT_EQ(turns[0]["dir"], -1);
    EXPECT_EQ(turns[1]["dir"], 1);
    EXPECT_GT(lo, -2.1f);
    EXPECT_LT(hi, 2.1f);
    EXPECT_LT(lo, -1.7f) << "it went all the way to the left-hand wall";
}

TEST(CatterpillaKill, ABigHitScoresAndLowersItsRowAnywhere) {
    struct Case {
        int scene, typePath, row;  // row 0: none
    };
    // typePath decides the row: 1 and 2 lower row 1, 3 and 4 row 2, 5 and 6 row 3. Type 0 lowers
    // only the total.
    const Case cases[] = {{1, 1, 1}, {1, 2, 1}, {1, 3, 2}, {3, 4, 2},
                          {1, 5, 3}, {1, 6, 3}, {2, 0, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typePath);
        CatterScene s(k.scene);
        auto& c = s.Make(k.typePath, 1, s.PointOf(0, 0));
        s.Frames(2);
        // Set after the setup frames. Equal values of 5 make it plain which counter a kill lowers,
        // and that the others stay put.
        ScoreManager::numCatterRow1 = ScoreManager::numCatterRow2 = ScoreManager::numCatterRow3 = 5;
        GameManagerController::instance->numCatter = 5;
        const int32_t score = ScoreManager::score;
        const engine::ObjectRef go(&c.gameObject());
        s.Touch(c, "BigBullet");
        // Counters and score change at the touch itself. The object goes only with the next frame.
        EXPECT_EQ(GameManagerController::instance->numCatter, 4);
        EXPECT_EQ(ScoreManager::numCatterRow1, k.row == 1 ? 4 : 5);
        EXPECT_EQ(ScoreManager::numCatterRow2, k.row == 2 ? 4 : 5);
        EXPECT_EQ(ScoreManager::numCatterRow3, k.row == 3 ? 4 : 5);
        EXPECT_EQ(ScoreManager::score, score + 200);
        s.Frames(1);
        EXPECT_FALSE(go);
        ASSERT_EQ(s.Reports("removed").size(), 1u);
        EXPECT_EQ(s.Reports("removed")[0]["why"], "shot");
        bool beedie = false;
        for (auto& ev : s.e.Events("play")) beedie |= ev["name"] == "beedie";
        EXPECT_TRUE(beedie);
    }
}

TEST(CatterpillaKill, TheSpawnSwitchRemovesEveryCaterpillarAndClearsTheRows) {
    CatterScene s(1);
    std::vector<engine::ObjectRef> alive;
    // These types belong to rows 1, 2 and 3, so one caterpillar stands in each row.
    for (int type : {1, 3, 6}) alive.emplace_back(&s.Make(type, 1, s.PointOf(0, 0)).gameObject());
    s.Frames(2);
    // Row 1 is deliberately one higher than its single caterpillar. Counting down per removal
    // would leave 1, so the 0 expected below shows that the rows are cleared outright.
    ScoreManager::numCatterRow1 = 2;
    ScoreManager::numCatterRow2 = 1;
    ScoreManager::numCatterRow3 = 1;
    GameManagerController::instance->numCatter = 3;
    const int32_t score = ScoreManager::score;
    TotalSpawner::instance->Unenable();
    s.Frames(1);
    EXPECT_EQ(GameManagerController::instance->numCatter, 0);
    EXPECT_EQ(ScoreManager::numCatterRow1, 0);
    EXPECT_EQ(ScoreManager::numCatterRow2, 0);
    EXPECT_EQ(ScoreManager::numCatterRow3, 0);
    // Removal by the switch pays nothing, unlike a shot, which adds 200.
    EXPECT_EQ(ScoreManager::score, score);
    for (const auto& go : alive) EXPECT_FALSE(go);
    const auto removed = s.Reports("removed");
    ASSERT_EQ(removed.size(), 3u);
    for (auto& ev : removed) EXPECT_EQ(ev["why"], "switch");
}

}  // namespace
