#include <gtest/gtest.h>

#include "engine/gfx/Text.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

std::string Label(const char* name) {
    engine::GameObject* go = engine::Find(name);
    return go ? go->GetComponent<engine::Text>()->text() : "<missing " + std::string(name) + ">";
}

// The level scene's HUD once its first refresh has run. A best score under 100 is not
// written by the refresh, so a fresh device relies on the label's own text.
TEST(HudScene, ShowsTheGameStateOnAFreshDeviceAndWithAStoredBest) {
    for (const int best : {0, 12345}) {
        TestEngine e;
        if (best) e->prefs.SetInt("TopScore", best);
        e->LoadSceneNow(1);
        e.Frames(30);
        EXPECT_EQ(Label("ScoreLabel"), "0000500");
        EXPECT_EQ(Label("TopScoreLabel"), best ? "0012345" : "0000000");
        EXPECT_EQ(Label("LevelLabel"), "01");
        EXPECT_EQ(Label("LifeLabel"), "03");
        EXPECT_EQ(Label("TimeLabel"), "8000");
    }
}

}  // namespace
