#include <gtest/gtest.h>

#include <string>

#include "engine/buttons/Button.h"
#include "engine/core/Device.h"
#include "engine/core/Input.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ScreenAnchor.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// The game's first level driven by an input file, as a headless run is.
class PlayInputTest : public ::testing::Test {
protected:
    TestEngine e;

    void Play(const std::string& script) {
        engine::InputScript s;
        std::string error;
        ASSERT_TRUE(s.Parse(script, "in", error)) << error;
        e->SetInputScript(s);
        e->LoadSceneNow(1);
    }
    static float PlayerX() { return engine::Find("Player")->position().x; }
    size_t Shots() {
        size_t n = 0;
        for (auto& ev : e.Events("play")) n += ev["name"] == "playershot";
        return n;
    }
};

TEST_F(PlayInputTest, APadAddedWhilePlayingWalksAndSpraysAndLetsGoWhenRemoved) {
    Play("1 event pad-added\n1.5 down pad:Right\n2.5 tap pad:A\n3 event pad-removed\n");
    e.Frames(90);
    const float start = PlayerX();
    e.Frames(60);
    EXPECT_GT(PlayerX(), start);  // the d-pad walks
    e.Frames(40);
    EXPECT_EQ(Shots(), 1u);  // A sprays
    e.Frames(30);            // the pad is gone: the held Right is let go
    const float stopped = PlayerX();
    e.Frames(60);
    EXPECT_EQ(PlayerX(), stopped);
}

// A shot or a walk asked for while paused does nothing, then or after the resume. (On the
// pause panel the pad's A and d-pad drive the panel's buttons instead.)
TEST_F(PlayInputTest, PlayInputDuringAPauseDoesNothing) {
    Play(
        "1 tap Escape\n1.5 tap Z\n1.6 tap button:ButtonShot\n1.7 down Left\n1.8 up Left\n"
        "2 tap Escape\n");
    e.Frames(60);
    const float x = PlayerX();
    e.Frames(120);
    EXPECT_EQ(e.Events("pause").size(), 1u);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    e.Frames(30);
    EXPECT_EQ(Shots(), 0u);
    EXPECT_EQ(PlayerX(), x);
}

// A desktop without touch so far: the on-screen play buttons are neither drawn nor hit.
class NoTouchYet : public engine::Device {
public:
    bool TouchControls() const override { return touched; }
    bool touched = false;
};

TEST_F(PlayInputTest, OnScreenPlayButtonsShowOnlyWhereTheDeviceWantsThem) {
    NoTouchYet device;
    engine::Device::Install(&device);
    e->LoadSceneNow(1);
    e.Frames(1);
    for (const char* name :
         {"ButtonLeft", "ButtonRight", "ButtonUp", "ButtonDown", "ButtonShot", "ButtonBigShot"}) {
        engine::GameObject* b = engine::Find(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_FALSE(b->GetComponent<engine::Image>()->enabled) << name;
        EXPECT_FALSE(b->GetComponent<engine::Button>()->interactable) << name;
        EXPECT_FALSE(b->GetComponent<engine::ScreenAnchor>()->enabled) << name;
    }
    device.touched = true;
    e.Frames(1);
    EXPECT_TRUE(engine::Find("ButtonShot")->GetComponent<engine::Image>()->enabled);
    EXPECT_TRUE(engine::Find("ButtonShot")->GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(engine::Find("ButtonShot")->GetComponent<engine::ScreenAnchor>()->enabled);
    engine::Device::Install(nullptr);
}

}  // namespace
