/*
 * Checks which values CatterPathJudge writes into ScoreManager's static fields for a given level.
 * The tests call it directly and then compare the fields, either all sixteen through Current() or
 * a few by name. Because the fields are static, whatever a call leaves alone keeps its earlier
 * value, and several tests rely on that. throughCoconutFrequenc also depends on the loaded scene,
 * so the last test loads one for each case.
 */
#include <gtest/gtest.h>

#include <array>

#include "rules/ScoreManager.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

const std::string kFixtures = std::string(GRUMBO_TEST_FIXTURES) + "/state";

// The sixteen level parameters in table order.
using Params = std::array<float, 16>;

// The order must match the expected rows, since a Params is compared by position alone. Counts
// this small convert to float exactly.
Params Current() {
    using S = ScoreManager;
    return {float(S::totalCatterRow1),
            float(S::totalCatterRow2),
            float(S::totalCatterRow3),
            float(S::totalBee1),
            float(S::totalBee2),
            float(S::totalBee3),
            float(S::totalBee4),
            float(S::totalButter),
            S::beeSpeed1,
            S::beeSpeed2,
            S::beeSpeed3,
            S::beeSpeed4,
            S::catterTreeSpeed,
            S::catterGroundSpeed,
            S::throughCoconutSpeed,
            S::throughCoconutFrequenc};
}

class LevelTableTest : public ::testing::Test {
protected:
    TestEngine e{kFixtures};
    void SetUp() override { e->LoadSceneNow(4); }  // a scene that is not of the scene-2 rule
};

TEST_F(LevelTableTest, SampleRowsAsSinglePrecisionValues) {
    struct Case {
        int level;
        Params expected;
    };
    const Case cases[] = {
        {1, {1, 0, 0, 2, 0, 0, 0, 0, 1.2f, 0.85f, 1.2f, 1.2f, 0.6f, 0.6f, 11, 7}},
        {7, {1, 2, 1, 3, 1, 1, 1, 0, 2.1f, 0.85f, 2, 2, 0.7f, 0.6f, 5, 13}},
        {10, {2, 2, 1, 0, 1, 0, 4, 0, 2.8f, 0.85f, 2.8f, 2.8f, 0.8f, 0.6f, 17, 0.4f}},
        {16, {2, 2, 1, 1, 1, 0, 2, 2, 3.5f, 1, 3.5f, 3.5f, 1.6f, 1, 19, 0.4f}},
        {18, {2, 2, 2, 1, 2, 1, 2, 2, 4, 1.5f, 4, 4, 1.8f, 1.3f, 21, 0.4f}},
        {19, {2, 2, 2, 3, 3, 2, 2, 2, 4, 1.8f, 4, 4, 2, 1.4f, 22, 0.3f}},
        {20, {2, 2, 2, 3, 3, 2, 2, 2, 4, 1.8f, 4, 4, 2, 1.4f, 22, 0.3f}},
        {1000, {2, 2, 2, 3, 3, 2, 2, 2, 4, 1.8f, 4, 4, 2, 1.4f, 22, 0.3f}},
    };
    for (const Case& c : cases) {
        ScoreManager::CatterPathJudge(c.level);
        // The arrays are compared with exact ==, without tolerance, so a speed such as 1.2f must
        // match to the last bit.
        EXPECT_EQ(Current(), c.expected) << "level " << c.level;
    }
}

TEST_F(LevelTableTest, ZeroAndNegativeLevelsWriteNothing) {
    // Taken before the first call, so 0 and -3 are both held against the same values.
    const Params classStart = Current();
    for (int level : {0, -3}) {
        ScoreManager::CatterPathJudge(level);
        EXPECT_EQ(Current(), classStart) << "level " << level;
    }
}

TEST_F(LevelTableTest, SomeRowsKeepTheCaterpillarTotals) {
    // Each of these rows follows a row with distinctive caterpillar totals.
    const std::array<int32_t, 3> kept[] = {{9, 9, 9}, {8, 7, 6}};
    for (int level : {2, 8, 11, 14, 17}) {
        // No fixed value written by a row could match both sets, and the three different numbers
        // of the second show a mix-up between fields.
        for (const auto& totals : kept) {
            ScoreManager::totalCatterRow1 = totals[0];
            ScoreManager::totalCatterRow2 = totals[1];
            ScoreManager::totalCatterRow3 = totals[2];
            ScoreManager::CatterPathJudge(level);
            EXPECT_EQ(ScoreManager::totalCatterRow1, totals[0]) << "level " << level;
            EXPECT_EQ(ScoreManager::totalCatterRow2, totals[1]) << "level " << level;
            EXPECT_EQ(ScoreManager::totalCatterRow3, totals[2]) << "level " << level;
        }
    }
    // Row 7 sets totalCatterRow2 to 2 and totalBee1 to 3. Row 8 then leaves the 2 standing and
    // brings totalBee1 down to 1.
    ScoreManager::CatterPathJudge(7);
    ScoreManager::CatterPathJudge(8);
    EXPECT_EQ(ScoreManager::totalCatterRow2, 2);
    EXPECT_EQ(ScoreManager::totalBee1, 1);  // the rest of row 8 is written
}

TEST_F(LevelTableTest, SceneTwoThrowsMoreOftenOnTheFirstFiveLevels) {
    struct Case {
        int scene, level;
        float frequenc;
    };
    // Levels 2 and 3 give 3 and 7 in scene 4 but 5 in scene 2. Levels 5 and 6 mark the boundary: 5
    // still applies to the first, while the second gives 13.
    const Case cases[] = {
        {4, 2, 3}, {4, 3, 7}, {2, 1, 5}, {2, 2, 5}, {2, 3, 5}, {2, 5, 5}, {2, 6, 13}, {2, 8, 0.5f},
    };
    for (const Case& c : cases) {
        e->LoadSceneNow(c.scene);
        ScoreManager::CatterPathJudge(c.level);
        EXPECT_EQ(ScoreManager::throughCoconutFrequenc, c.frequenc)
            << "scene " << c.scene << " level " << c.level;
    }
}

}  // namespace
