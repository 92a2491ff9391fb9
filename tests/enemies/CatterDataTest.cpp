/*
 * Checks the level scenes' data with plain geometry instead of playing them: no frames are run
 * after a scene is loaded. The walls are first gathered as boxes, then a probe made from the
 * caterpillar template supplies the body box. For each spawner the landing places are worked out,
 * and the body box is compared there with the walls. The probe's own position matters only while a
 * path is being followed.
 */
#include <gtest/gtest.h>

#include "enemies/CatterpillaController.h"
#include "enemies/PathController.h"
#include "engine/anim/Movers.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "rules/GameManagerController.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"

// The caterpillars' content in the game's level scenes: paths long enough for every point
// event that end on their row's floor, and walls at both ends of every stretch a
// caterpillar creeps on, clear of where it lands.

namespace {

using testing_support::TestEngine;

// Edges are inclusive: a box whose right edge is at 1 touches one whose left edge is at 1.
struct Box {
    float left, right, bottom, top;
    bool Touches(const Box& o) const {
        return left <= o.right && o.left <= right && bottom <= o.top && o.bottom <= top;
    }
};

/// The box of `box` with its object at `at` (unscaled, unturned).
Box BoxOf(const engine::BoxCollider2D& box, engine::Vec3 at) {
    // Size is split evenly around the offset centre: an object at x = 2 with offset 0.1 and width
    // 0.4 spans 1.9 to 2.3.
    const float cx = at.x + box.offset.x, cy = at.y + box.offset.y;
    return {cx - box.size.x / 2, cx + box.size.x / 2, cy - box.size.y / 2, cy + box.size.y / 2};
}

struct Row {
    int path;
    const char* spawner;
    const char* floor;  // an object of the floor it creeps on
};
constexpr Row kPaths[] = {
    {0, "SpawnerCatterRight1_type1", "FloorBottom"},
    {1, "SpawnerCatterLeft1_type1", "FloorBottom"},
    {2, "SpawnerCatterLeft1_type2", "FloorThirdGrate"},
    {3, "SpawnerCatterRight1_type2", "FloorThirdGrate"},
    {4, "SpawnerCatterLeft2", "FloorTop"},
    {5, "SpawnerCatterRight2", "FloorTop"},
};

/// Where the path step leaves a caterpillar that starts on point 0 and follows every point
/// at `speed`.
engine::Vec3 EndOfPath(engine::GameObject& mover, const PathController& path, float speed) {
    // Ends near the last point, not necessarily on it: the step finishes once the mover is within
    // 0.2 of that point, so the place depends on the speed.
    mover.SetPosition(path.path_objs[0].position());
    int index = 0;
    // The limit is 120 s of frames; a path that takes longer yields the place reached by then.
    for (int f = 0; f < 60 * 120; ++f)
        if (engine::PathStep(mover, path.path_objs, index, speed, 0.2f, 1 / 60.f)) break;
    return mover.position();
}

class LevelScene : public ::testing::TestWithParam<int> {};

TEST_P(LevelScene, CaterpillarsLandOnTheirFloorsBetweenTwoWalls) {
    TestEngine e;
    e->LoadSceneNow(GetParam());
    // The type comes from the loaded scene, not from the test parameter, and decides below how a
    // caterpillar gets to its floor.
    const int type = GameManagerController::instance->scenesNumber;

    std::vector<Box> walls;
    const int wallLayer = engine::Physics2D::NameToLayer("Wall");
    e->world.ForEach([&](engine::GameObject& go) {
        // A failed ASSERT in this lambda leaves only the lambda, so the other objects are still
        // visited, but that wall is not collected.
        if (go.tag != "wall") return;
        EXPECT_EQ(go.layer, wallLayer) << go.name;
        auto* box = go.GetComponent<engine::BoxCollider2D>();
        ASSERT_TRUE(box && box->isTrigger) << go.name;
        walls.push_back(BoxOf(*box, go.position()));
    });
    ASSERT_FALSE(walls.empty());
    for (const char* other : {"Player", "Bullet", "Limit"})
        EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(
            wallLayer, engine::Physics2D::NameToLayer(other)))
            << other;
    const int catterLayer = engine::Physics2D::NameToLayer("Caterpillar");
    // This pair must stay enabled, or a caterpillar would creep through the walls without a
    // contact.
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(wallLayer, catterLayer));
    for (const char* other : {"Player", "Bullet"})
        EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(
            catterLayer, engine::Physics2D::NameToLayer(other)));

    engine::GameObject* probe = e->Instantiate(engine::TemplateRef{"Catterpilla"}, {});
    ASSERT_TRUE(probe);
    const auto& box = *probe->GetComponent<engine::BoxCollider2D>();
    EXPECT_EQ(probe->layer, catterLayer);
    EXPECT_EQ(probe->tag, "Enermy");

    for (const Row& row : kPaths) {
        SCOPED_TRACE(row.spawner);
        engine::GameObject* pathObject = engine::Find("CatterPath" + std::to_string(row.path));
        ASSERT_TRUE(pathObject);
        const auto* path = pathObject->GetComponent<PathController>();
        ASSERT_GE(path->Count(), 7u) << "every point event happens";
        const engine::GameObject* floor = engine::Find(row.floor);
        ASSERT_TRUE(floor);
        const float floorY = floor->position().y;
        EXPECT_FLOAT_EQ(path->path_objs.back().position().y, floorY);
        const engine::GameObject* spawner = engine::Find(row.spawner);
        ASSERT_TRUE(spawner);

        std::vector<engine::Vec3> landings;
        // In these types the caterpillar follows the path from its spawner, and two speeds give
        // two stopping places; in the others it starts on its floor at the spawner.
        if (type == 1 || type == 3) {
            EXPECT_EQ(spawner->position(), path->path_objs[0].position());
            for (float speed : {0.6f, 2.0f}) landings.push_back(EndOfPath(*probe, *path, speed));
        } else {
            landings.push_back(spawner->position());
        }
        for (const engine::Vec3& at : landings) {
            SCOPED_TRACE(testing::Message() << "landing at " << at.x << ", " << at.y);
            EXPECT_NEAR(at.y, floorY, 1 / 32.f) << "on its floor, within an art pixel";
            const Box body = BoxOf(box, at);
            bool left = false, right = false;
            for (const Box& w : walls) {
                EXPECT_FALSE(w.Touches(body)) << "a wall it already touches never turns it";
                // Only walls that overlap the body in height count as ends, so a wall of another
                // floor cannot stand in for a missing one. The comparisons are strict, since a
                // touching wall is already a failure.
                const bool sameFloor = w.bottom <= body.top && body.bottom <= w.top;
                left |= sameFloor && w.right < body.left;
                right |= sameFloor && w.left > body.right;
            }
            EXPECT_TRUE(left && right) << "a wall at each end of its floor";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, LevelScene, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "Scene" + std::to_string(info.param); });

}  // namespace
