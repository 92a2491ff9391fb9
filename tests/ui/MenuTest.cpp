/*
 * Drives the main menu on a test engine and checks its buttons, keys and pad by what the scene
 * shows and what the engine logged. SetUp loads scene 0 and runs two frames; a test then acts
 * through Tap, which presses an object directly, or Press, which goes through the input queue.
 * Results are read from active objects, from the static sound setting and from event lists that
 * grow as the test goes on. Work put off to a frame shows only after e.Frames, so the order of
 * taps, frames and checks matters.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ads/Settings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Device.h"
#include "engine/core/Input.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Text.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"
#include "ui/ButtonFocus.h"
#include "ui/Setting.h"

namespace {

using engine::Key;
using testing_support::TestEngine;

// The game's own main menu.
class MenuTest : public ::testing::Test {
protected:
    TestEngine e;

    void SetUp() override {
        e->LoadSceneNow(0);
        e.Frames(2);
    }
    // Down and up go into separate frames, so the menu sees a full press and release instead of
    // both edges at once.
    void Press(Key k) {
        e->input.Queue(k, true);
        e.Frames(1);
        e->input.Queue(k, false);
        e.Frames(1);
    }
    // Runs no frame, so anything the button defers is still pending on return; the share test
    // relies on this. The ASSERT leaves only Tap itself, and the calling test goes on after the
    // failure.
    static void Tap(const char* button) {
        engine::GameObject* go = engine::Find(button);
        ASSERT_NE(go, nullptr) << button;
        engine::PressObject(*go, true);
        engine::PressObject(*go, false);
    }
    // Shares its name with the global Setting class. Setting(key) in a test calls this method,
    // while Setting::sound still finds the class, because a name before :: is looked up among
    // types and namespaces only.
    std::string Setting(const char* key) { return engine::ads::Setting(e->data, key); }
    // An object that cannot be found counts as not shown. activeInHierarchy also takes the parents
    // into account, so a label inside a closed panel is not shown either.
    static bool Shown(const char* name) {
        engine::GameObject* go = engine::Find(name);
        return go && go->activeInHierarchy();
    }
};

// The setting field is a key into the settings data, not an address: the expected address is read
// at run time, so the table holds when the data changes.
struct LinkCase {
    const char* button;
    const char* what;
    const char* setting;
};

class MenuLinkTest : public MenuTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(MenuLinkTest, OpensThePageFromTheSettings) {
    Tap("MoreGamesButton");
    ASSERT_TRUE(Shown("MoreGamePanel"));
    Tap(GetParam().button);
    const std::string url = Setting(GetParam().setting);
    // Without this check a missing setting would compare equal to an empty logged address and the
    // case would pass.
    ASSERT_FALSE(url.empty());
    const auto ui = e.Events("ui");
    // Exactly one entry: opening the panel logs no ui event, so the one found belongs to the link
    // button.
    ASSERT_EQ(ui.size(), 1u);
    EXPECT_EQ(ui[0]["what"], GetParam().what);
    EXPECT_EQ(ui[0]["url"], url);
    EXPECT_EQ(ui[0]["timeScale"], 1);
    const auto opened = e.Events("open");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["url"], url);
}

// The button name doubles as the case name, so it must be unique in the table and made of
// characters gtest accepts in a name.
INSTANTIATE_TEST_SUITE_P(Links, MenuLinkTest,
                         ::testing::Values(LinkCase{"RateButton", "clickButtonRate", "linkStore"},
                                           LinkCase{"Game1Button", "clickPR1", "linkSPR1"},
                                           LinkCase{"Game2Button", "clickPR2", "linkSPR2"},
                                           LinkCase{"Game3Button", "clickPR3", "linkSPR3"},
                                           LinkCase{"DeveloperButton", "ShowMoreGame",
                                                    "linkDeveloper"}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(MenuTest, TheOtherGamesPanelNamesThemAndCloses) {
    Tap("MoreGamesButton");
    EXPECT_TRUE(Shown("Game1ButtonLabel"));
    // Label and title share the number: for "2", Game2ButtonLabel must show the setting titleSPR2.
    for (const char* n : {"1", "2", "3"}) {
        const std::string label = std::string("Game") + n + "ButtonLabel";
        EXPECT_EQ(engine::Find(label)->GetComponent<engine::Text>()->text(),
                  Setting(("titleSPR" + std::string(n)).c_str()));
    }
    Tap("CloseButton");
    EXPECT_FALSE(Shown("MoreGamePanel"));
    EXPECT_EQ(e.Events("ui").back()["what"], "CloseMoreGame");
}

TEST_F(MenuTest, ShareSendsTheTitleAndLinkAtTheFrameEndAndSaysItWasCopied) {
    Tap("ShareButton");
    EXPECT_TRUE(e.Events("share").empty());  // the routine waits for the end of the frame
    e.Frames(1);
    const auto shared = e.Events("share");
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0]["subject"], Setting("subject"));
    EXPECT_EQ(shared[0]["text"], Setting("linkStore"));
    EXPECT_TRUE(Shown("ShareNotice"));
    // 120 frames are two seconds at 60 frames a second, by which time the notice must have gone by
    // itself.
    e.Frames(2 * 60);
    EXPECT_FALSE(Shown("ShareNotice"));
    EXPECT_EQ(e.Events("ui")[0]["what"], "OnAndroidTextSharingClick");
}

// Twelve frames are a fifth of a second at 60 frames a second. With the two frames of SetUp the
// samples fall at frames 14, 26, 38 and 50 after the load, a little past each multiple of 12
// rather than on it.
TEST_F(MenuTest, TheApeTakesTurnsOfItsTwoImagesEveryFifthOfASecond) {
    auto* ape = engine::Find("MainGrumbo")->GetComponent<engine::SpriteRenderer>();
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        e.Frames(12);
        seen.push_back(ape->sprite);
    }
    // Needed beside the two equalities, which an image that did not change at all would also
    // satisfy.
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_EQ(seen[0], seen[2]);
    EXPECT_EQ(seen[1], seen[3]);
}

TEST_F(MenuTest, KeysAndThePadReachEveryButtonAndPressTheFocusedOne) {
    auto* focus = engine::Find("MenuControls")->GetComponent<ButtonFocus>();
    Press(Key::Down);  // the first key shows the focus where it is
    ASSERT_TRUE(Shown("MenuFocusFrame"));
    std::vector<std::string> order{focus->Focused()->name};
    // Eleven moves after the starting entry make twelve names: the eleven buttons shown, then
    // PlayButton again, which proves the wrap. Odd turns use the pad and even ones the keyboard,
    // so both must move the same focus.
    for (int i = 0; i < 11; ++i) {
        Press(i % 2 ? Key::PadDown : Key::Down);
        order.push_back(focus->Focused()->name);
    }
    // Quit is not shown with touch controls (the headless device has them): passed over.
    EXPECT_EQ(order, (std::vector<std::string>{"PlayButton", "RateButton", "ShareButton",
                                               "MoreGamesButton", "SettingsButton", "ScoresButton",
                                               "MusicDown", "MusicUp", "EffectsDown", "EffectsUp",
                                               "ButtonSound", "PlayButton"}));
    Press(Key::Up);
    EXPECT_EQ(focus->Focused()->name, "ButtonSound");
    EXPECT_EQ(engine::Find("MenuFocusFrame")->position(), engine::Find("ButtonSound")->position());
    // Seven steps up from ButtonSound: EffectsUp, EffectsDown, MusicUp, MusicDown, ScoresButton,
    // SettingsButton, MoreGamesButton.
    for (int i = 0; i < 7; ++i) Press(Key::Up);  // back over the volume steps, Scores, Settings
    EXPECT_EQ(focus->Focused()->name, "MoreGamesButton");
    Press(Key::Return);
    EXPECT_TRUE(Shown("MoreGamePanel"));
    EXPECT_FALSE(Shown("MenuFocusFrame"));  // the panel has its own
    Press(Key::Down);
    Press(Key::PadA);
    EXPECT_EQ(e.Events("ui").back()["what"], "clickPR1");
    Press(Key::Down);
    Press(Key::Space);  // Space presses the focused button as Enter does
    EXPECT_EQ(e.Events("ui").back()["what"], "clickPR2");
}

TEST_F(MenuTest, TheSoundButtonTurnsTheMenuMusicOffAndOn) {
    auto* music = engine::Find("MenuMusic")->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(music->isPlaying());
    // The second round shows that switching the music on again leaves the button able to switch it
    // off. Both rounds end with the static setting back at 1.
    for (int round = 0; round < 2; ++round) {
        Tap("ButtonSound");
        e.Frames(2);
        EXPECT_EQ(Setting::sound, 0);
        EXPECT_FALSE(music->isPlaying());
        Tap("ButtonSound");
        e.Frames(2);
        EXPECT_EQ(Setting::sound, 1);
        EXPECT_TRUE(music->isPlaying());
    }
}

// One row of the table: whether the panel is open before the key, and whether it is open and the
// game is quitting afterwards.
struct BackCase {
    bool panelOpen;
    Key key;
    bool panelAfter;
    bool quits;
};

class MenuBackTest : public MenuTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(MenuBackTest, BackClosesAnOpenPanelElseQuits) {
    if (GetParam().panelOpen) Tap("MoreGamesButton");
    Press(GetParam().key);
    EXPECT_EQ(Shown("MoreGamePanel"), GetParam().panelAfter);
    EXPECT_EQ(engine::Device::Get().quitting(), GetParam().quits);
    // Checked beside the device's flag, so quitting must be logged exactly once, and not at all in
    // the other cases.
    EXPECT_EQ(e.Events("quit").size(), GetParam().quits ? 1u : 0u);
}

// With the panel open all three keys close it and none quits. With it shut only Back quits; Escape
// and the pad's B leave the menu as it is.
INSTANTIATE_TEST_SUITE_P(Table, MenuBackTest,
                         ::testing::Values(BackCase{true, Key::Back, false, false},
                                           BackCase{true, Key::Escape, false, false},
                                           BackCase{true, Key::PadB, false, false},
                                           BackCase{false, Key::Back, false, true},
                                           BackCase{false, Key::Escape, false, false},
                                           BackCase{false, Key::PadB, false, false}),
                         [](const auto& info) {
                             // gtest takes only letters, digits and underscores in a case name, so
                             // this text with its spaces goes through CaseName.
                             return testing_support::CaseName(
                                 std::string(info.param.panelOpen ? "panel open " : "panel shut ") +
                                 engine::KeyName(info.param.key));
                         });

}  // namespace
