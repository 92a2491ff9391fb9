#include <gtest/gtest.h>

#include "ape/KingGrumboController.h"
#include "player/PlayerController.h"
#include "rules/ScoreManager.h"
#include "rules/TotalSpawner.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

struct Floor {
    const char* name;
    engine::Vec2 stand;  // where the character stands, facing left, under the ape
};

const Floor kBottom{"bottom", {0, -2.9f}};
const Floor kSecond{"second", {1.2f, -2.2f}};  // the nearest ledge spot to the ape
const Floor kThird{"third", {0, -1.5f}};
const Floor kTop{"top", {0, -0.8f}};

struct Reach {
    float apeY;
    Floor floor;
    bool hits;
};

// In the game's own level scene: the character sprays once from a floor at the ape, held
// at one height; true if the spray pushed the ape up.
class ReachBoard {
public:
    ReachBoard() {
        e->LoadSceneNow(1);
        e.Frames(1);
        TotalSpawner::instance->Unenable();  // no enemies in the way
        ScoreManager::throughCoconutFrequenc = 9;
        e.Frames(260);  // past the entrance
    }

    bool SprayHits(float apeY, const Floor& floor) {
        KingGrumboController& ape = *KingGrumboController::instance;
        PlayerController& player = *PlayerController::instance;
        player.gameObject().SetPosition(floor.stand);
        ape.numStep = -6;  // far from a win, however many cases hit
        const int before = ape.numStep;
        for (int i = 0; i < 80; ++i) {
            ape.gameObject().SetPosition({0, apeY});
            ape.timeToDown = 100;  // hold it at this height
            player.smallShotButton = i == 0 ? 1 : 0;
            e.Frames(1);
        }
        const bool hit = ape.numStep != before;
        e.Frames(30);  // the step up ends
        return hit;
    }

    TestEngine e;
};

TEST(ApeReach, MiddleFromTheUpperFloorsLowFromEveryFloorHighFromTheTop) {
    // Low is 0.355 in scene types 1 and 3 and 1.115 in type 2; the winning hits come at
    // 3.015. Out of reach: the two highest heights from the second floor and 2.635 from
    // the bottom one.
    const Reach cases[] = {
        {0.355f, kBottom, true},  {0.355f, kSecond, true},  {0.355f, kThird, true},
        {0.355f, kTop, true},     {1.115f, kBottom, true},  {1.115f, kSecond, true},
        {1.495f, kSecond, true},  {1.495f, kThird, true},   {1.495f, kTop, true},
        {2.635f, kTop, true},     {3.015f, kTop, true},     {2.635f, kBottom, false},
        {2.635f, kSecond, false}, {3.015f, kSecond, false},
    };
    ReachBoard board;
    for (const Reach& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "ape at " << c.apeY << ", from the " << c.floor.name << " floor");
        EXPECT_EQ(board.SprayHits(c.apeY, c.floor), c.hits);
    }
}

}  // namespace
