/*
 * Checks how GameManagerController and TotalSpawner live and change with the scenes. Loading a
 * level scene gives both a fresh instance, a scene without them leaves both empty, and a second
 * copy gives way to the first. The instance pointers therefore have to be read again after each
 * load.
 */
#include <gtest/gtest.h>

#include "rules/GameManagerController.h"
#include "rules/TotalSpawner.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

const std::string kFixtures = std::string(GRUMBO_TEST_FIXTURES) + "/state";

TEST(SceneManager, FullCatterFollowsTheCountEveryFrame) {
    TestEngine e{kFixtures};
    e->LoadSceneNow(1);  // totalCatter 2
    GameManagerController& gm = *GameManagerController::instance;
    EXPECT_FALSE(gm.fullCatter);
    // The flag is worked out during a frame, so each change of numCatter needs one before the
    // check: 2 reaches the limit of 2, 1 does not.
    gm.numCatter = 2;
    e.Frames(1);
    EXPECT_TRUE(gm.fullCatter);
    gm.numCatter = 1;
    e.Frames(1);
    EXPECT_FALSE(gm.fullCatter);
}

TEST(SceneManager, ZeroCaterpillarLimitIsFullBeforeTheFirstFrame) {
    TestEngine e{kFixtures};
    e->LoadSceneNow(2);  // totalCatter 0
    // No frame has run yet, so loading alone must set the flag: a count of 0 already meets a limit
    // of 0.
    EXPECT_TRUE(GameManagerController::instance->fullCatter);
}

TEST(SceneManager, EachSceneStartsWithFreshSingletons) {
    TestEngine e{kFixtures};
    e->LoadSceneNow(1);
    e.Frames(1);
    // Moves three values away from their start so that anything carried over into scene 2 would
    // show.
    GameManagerController::instance->lostflower3 = true;
    GameManagerController::instance->numCatter = 2;
    TotalSpawner::instance->Unenable();
    TotalSpawner::instance->Unenable();
    EXPECT_TRUE(TotalSpawner::instance->unEnable);

    e->LoadSceneNow(2);
    // ASSERT rather than EXPECT, because the lines below dereference both pointers.
    ASSERT_TRUE(GameManagerController::instance);
    ASSERT_TRUE(TotalSpawner::instance);
    EXPECT_EQ(GameManagerController::instance->scenesNumber, 2);
    EXPECT_FALSE(GameManagerController::instance->lostflower3);
    EXPECT_EQ(GameManagerController::instance->numCatter, 0);
    EXPECT_FALSE(TotalSpawner::instance->unEnable);

    e->LoadSceneNow(4);  // no level scene objects: both read as empty
    EXPECT_FALSE(GameManagerController::instance);
    EXPECT_FALSE(TotalSpawner::instance);
}

TEST(SceneManager, ASecondCopyInTheSameSceneRemovesItself) {
    TestEngine e{kFixtures};
    e->LoadSceneNow(1);
    GameManagerController* first = GameManagerController::instance.get();
    engine::GameObject* copy = e->Instantiate(nlohmann::json{
        {"name", "Copy"},
        {"components", {{{"type", "GameManagerController"}}, {{"type", "TotalSpawner"}}}}});
    // Removal is deferred: the copy is only marked at first and is gone from the world after the
    // next frame, so the pointer is not used beyond this check.
    EXPECT_TRUE(copy->pendingDestroy());
    e.Frames(1);
    EXPECT_EQ(GameManagerController::instance.get(), first);
    EXPECT_EQ(e->world.Find("Copy"), nullptr);
}

}  // namespace
