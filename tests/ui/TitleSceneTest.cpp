#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/gfx/Text.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// The game's own title scene: the stored best score is shown, the menu music plays, and
// the play button silences it and opens the first level.
TEST(TitleScene, ShowsTheBestScoreAndPlayOpensTheFirstLevel) {
    TestEngine e;
    e->prefs.SetInt("TopScore", 12345);
    e->LoadSceneNow(0);
    e.Frames(2);
    EXPECT_EQ(engine::Find("TopScore")->GetComponent<engine::Text>()->text(), "0012345");
    auto* music = engine::Find("MenuMusic")->GetComponent<engine::AudioSource>();
    EXPECT_TRUE(music->isPlaying());

    engine::GameObject* play = engine::Find("PlayButton");
    ASSERT_NE(play, nullptr);
    engine::PressObject(*play, true);
    engine::PressObject(*play, false);
    EXPECT_FALSE(music->isPlaying());
    e.Frames(1);
    EXPECT_EQ(e->activeScene(), 1);
}

}  // namespace
