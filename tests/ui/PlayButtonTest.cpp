#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"
#include "ui/PlayButton.h"

namespace {

using testing_support::TestEngine;

const std::string kFixture = std::string(GRUMBO_TEST_FIXTURES) + "/polish";

// Fixture scene 0 is a menu: its music, a second looping sound and a play button bound to
// the music; scenes 2 and 3 have a play button without music (unset, and an object without
// a player); scene 1 stands for the first level.
class PlayButtonTest : public ::testing::Test {
protected:
    TestEngine e{kFixture};

    void Open(int scene) {
        e->LoadSceneNow(scene);
        e.Frames(1);  // the looping sounds start in the first frame
    }
    static void Tap(const char* button) {
        engine::PressObject(*engine::Find(button), true);
        engine::PressObject(*engine::Find(button), false);
    }
    static engine::AudioSource& Source(const char* name) {
        return *engine::Find(name)->GetComponent<engine::AudioSource>();
    }
};

TEST_F(PlayButtonTest, PressStopsTheMenuMusicAndOpensTheFirstLevel) {
    Open(0);
    ASSERT_TRUE(Source("MenuMusic").isPlaying());
    ASSERT_TRUE(Source("Chirp").isPlaying());

    Tap("PlayButton");
    EXPECT_FALSE(Source("MenuMusic").isPlaying());  // at once, not only when the menu goes
    EXPECT_TRUE(Source("Chirp").isPlaying());       // only the menu music is switched off
    EXPECT_EQ(e->activeScene(), 0);                 // the level loads at the end of the frame

    e.Frames(1);
    EXPECT_EQ(e->activeScene(), 1);
    EXPECT_NE(engine::Find("FirstLevel"), nullptr);
    const auto loads = e.Events("scene");
    ASSERT_FALSE(loads.empty());
    EXPECT_EQ(loads.back()["n"], 1);
}

class PlayButtonWithoutMusic : public PlayButtonTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlayButtonWithoutMusic, StillOpensTheFirstLevel) {
    Open(GetParam());
    Tap("PlayButton");
    e.Frames(1);
    EXPECT_EQ(e->activeScene(), 1);
}

INSTANTIATE_TEST_SUITE_P(UnsetOrNoPlayer, PlayButtonWithoutMusic, ::testing::Values(2, 3),
                         [](const auto& info) { return "Scene" + std::to_string(info.param); });

}  // namespace
