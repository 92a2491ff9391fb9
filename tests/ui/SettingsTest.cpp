/*
 * Checks the settings panel and the keys panel inside it: toggles and their stored preferences,
 * how the panels stack over the menu and the pause panel, the Quit button and the binding of keys.
 * The tests load the menu or the first level themselves, act through Tap or Press, and compare the
 * label a player reads with the preference kept behind it. Closing goes one layer at a time, so
 * the order of key presses is part of what is checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/gfx/Text.h"
#include "support/TestEngine.h"
#include "ui/FirstHints.h"
#include "ui/Setting.h"

// The settings panel, from the menu and from the pause panel, by buttons and by keys.

namespace {

using engine::Key;
using testing_support::TestEngine;

struct SettingsTest : ::testing::Test {
    TestEngine e;
    void Press(Key k) {
        e->input.Queue(k, true);
        e.Frames(1);
        e->input.Queue(k, false);
        e.Frames(1);
    }
    // Runs a frame after the release, so labels and panels are read once the engine has had a
    // frame to bring them up to date.
    void Tap(const char* button) {
        engine::GameObject* go = engine::Find(button);
        ASSERT_NE(go, nullptr) << button;
        engine::PressObject(*go, true);
        engine::PressObject(*go, false);
        e.Frames(1);
    }
    static bool Shown(const char* name) {
        engine::GameObject* go = engine::Find(name);
        return go && go->activeInHierarchy();
    }
    // The object must exist and carry a Text; neither is checked here.
    static std::string Label(const char* name) {
        return engine::Find(name)->GetComponent<engine::Text>()->text();
    }
};

TEST_F(SettingsTest, EachToggleTurnsItsPreferenceAndSaysSo) {
    e->LoadSceneNow(0);
    e.Frames(2);
    Tap("SettingsButton");
    ASSERT_TRUE(Shown("SettingsPanel"));
    // The before value is also the fallback given to GetPref, so a preference not stored yet reads
    // as its default. After the tap 1 - before is expected, which the fallback cannot supply:
    // wholePixels goes from 1 to 0 and must really have been written.
    const struct {
        const char* button;
        const char* label;
        const char* key;
        int before;
        const char* after;
    } cases[] = {
        {"SettingsFullScreen", "SettingsFullScreenLabel", "fullscreen", 0, "FULL SCREEN ON"},
        {"SettingsSharpPixels", "SettingsSharpPixelsLabel", "wholePixels", 1, "SHARP PIXELS OFF"},
        {"SettingsReducedMotion", "SettingsReducedMotionLabel", "reducedMotion", 0,
         "REDUCED MOTION ON"},
        {"SettingsColourMarks", "SettingsColourMarksLabel", "colourMarks", 0, "COLOUR MARKS ON"}};
    for (const auto& c : cases) {
        EXPECT_EQ(engine::GetPref(c.key, c.before), c.before) << c.key;
        Tap(c.button);
        EXPECT_EQ(engine::GetPref(c.key, c.before), 1 - c.before) << c.key;
        EXPECT_EQ(Label(c.label), c.after);
    }
    // The sound row is the sound setting itself, kept with the menu's sound button.
    EXPECT_EQ(Label("SettingsSoundLabel"), "SOUND ON");
    Tap("SettingsSound");
    EXPECT_EQ(Setting::sound, 0);
    // The fallback is 1, so a 0 here can only come from the store. The static setting and the
    // stored one must change together.
    EXPECT_EQ(engine::GetPref("sound", 1), 0);
    EXPECT_EQ(Label("SettingsSoundLabel"), "SOUND OFF");
    Tap("SettingsMusicDown");
    EXPECT_EQ(Setting::VolumePercent(Setting::Volume::Music), 90);
    Tap("SettingsBack");
    EXPECT_FALSE(Shown("SettingsPanel"));
}

TEST_F(SettingsTest, EscapeAndThePadsBCloseItAndNothingElse) {
    e->LoadSceneNow(0);
    e.Frames(2);
    for (Key k : {Key::Escape, Key::PadB, Key::Back}) {
        Tap("SettingsButton");
        ASSERT_TRUE(Shown("SettingsPanel"));
        Press(k);
        EXPECT_FALSE(Shown("SettingsPanel")) << engine::KeyName(k);
        // Back quits from the bare menu, so closing the panel has to use the key up before the
        // menu acts on it.
        EXPECT_FALSE(engine::Device::Get().quitting()) << "the back button only closed it";
    }
}

TEST_F(SettingsTest, OverThePausePanelItsKeysCloseItAndTheGameStaysPaused) {
    e->LoadSceneNow(1);
    e.Frames(30);
    Press(Key::Escape);
    ASSERT_TRUE(Shown("PausePanel"));
    Tap("PauseSettingsButton");
    ASSERT_TRUE(Shown("SettingsPanel"));
    Press(Key::Down);  // the settings have the focus, not the pause panel
    EXPECT_FALSE(Shown("PauseFocusFrame"));
    EXPECT_TRUE(Shown("SettingsFocusFrame"));
    // Two presses undo two layers: the first closes the settings and leaves the time scale at 0,
    // the second closes the pause panel.
    Press(Key::Escape);
    EXPECT_FALSE(Shown("SettingsPanel"));
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_EQ(engine::Time::timeScale(), 0);
    Press(Key::Escape);  // and then Escape resumes
    EXPECT_FALSE(Shown("PausePanel"));
}

// A device without touch controls: the desktop.
class Desktop : public engine::Device {
public:
    bool TouchControls() const override { return false; }
};

TEST_F(SettingsTest, TheDesktopMenuHasQuit) {
    e->LoadSceneNow(0);
    e.Frames(2);
    EXPECT_FALSE(Shown("QuitButton"));  // with touch controls, none
    Desktop desktop;
    // Installed after the menu has loaded: the button must appear within a frame, without loading
    // the scene again.
    engine::Device::Install(&desktop);
    e.Frames(1);
    EXPECT_TRUE(Shown("QuitButton"));
    Tap("QuitButton");
    EXPECT_TRUE(desktop.quitting());
    // desktop is a local and goes at the end of this body, before the fixture's engine does, so
    // the device must stop pointing to it first.
    engine::Device::Install(nullptr);
}

TEST_F(SettingsTest, AKeysRowBindsTheNextKeyAndEscapeKeepsTheOldOne) {
    e->LoadSceneNow(0);
    e.Frames(2);
    Tap("SettingsButton");
    Tap("SettingsKeys");
    ASSERT_TRUE(Shown("KeysPanel"));
    EXPECT_EQ(Label("KeysSprayLabel"), "SPRAY: Z");
    Tap("KeysSpray");
    EXPECT_TRUE(e->input.capturing());
    EXPECT_EQ(Label("KeysSprayLabel"), "SPRAY: PRESS A KEY");
    Press(Key::Escape);  // the window gives Escape as no key; here the panel stays open
    EXPECT_TRUE(Shown("KeysPanel"));
    // The wait for a key outlasted the Escape above, so this code still goes to the spray row.
    e->input.Capture(106);  // the window's answer: the device code of J
    e.Frames(1);
    EXPECT_EQ(engine::GetPref("keySpray", 0), 106);
    EXPECT_EQ(Label("KeysSprayLabel"), "SPRAY: KEY 106");  // the device's name of it
    // The hint builds its text from the bound key, so it must follow the change as the row's label
    // does.
    EXPECT_EQ(FirstHints::Text(FirstHints::Hint::Spray), "STAND UNDER THE APE\nAND SPRAY: KEY 106");
    Tap("KeysHop");
    // Zero stands for no key: nothing is stored under keyHop, and the row goes back from waiting
    // to its old UP.
    e->input.Capture(0);  // Escape while waiting
    e.Frames(1);
    EXPECT_EQ(engine::GetPref("keyHop", 0), 0);
    EXPECT_EQ(Label("KeysHopLabel"), "HOP: UP");
    Press(Key::Escape);  // closes the keys panel only
    EXPECT_FALSE(Shown("KeysPanel"));
    EXPECT_TRUE(Shown("SettingsPanel"));
}

}  // namespace
