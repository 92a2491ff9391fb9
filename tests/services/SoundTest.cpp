/*
 * Checks how named sounds start, stop and take their volume, how the on/off setting is created,
 * toggled and stored, and how a button image and the menu music follow it. The tests load numbered
 * scenes into a TestEngine and judge the outcome from component state such as isPlaying and from
 * traced events such as "play", "stop", "log" and "pref". The registry, the setting and its value
 * are reached through statics, so each test or table case builds its own engine, which resets
 * them. Preferences meant to shape a scene's objects are stored before that scene is loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/gfx/Image.h"
#include "rules/GameManagerController.h"
#include "services/BackGroundSound.h"
#include "support/TestEngine.h"
#include "ui/MainSound.h"
#include "ui/Setting.h"
#include "ui/SoundButton.h"

namespace {

using testing_support::TestEngine;

const std::string kFixtures = std::string(GRUMBO_TEST_FIXTURES) + "/state";

// Fixture scene 5: a Setting, a registry of seven entries (the music group, then "win"
// twice) and a sound button; scene 6: a registry without a Setting.
class SoundTest : public ::testing::Test {
protected:
    // Googletest builds a new fixture object for each test, so no trace, preference or static
    // value carries over from one test to the next.
    TestEngine e{kFixtures};
    // Has to run before Source or Sounding, which dereference the same static instance.
    // Preferences that should affect the volumes go in before this call.
    BackGroundSound& Registry(int scene = 5) {
        e->LoadSceneNow(scene);
        return *BackGroundSound::instance;
    }
    // Takes a position, not a name, because "win" occurs twice (entries 5 and 6) and a name could
    // not tell the two players apart.
    engine::AudioSource& Source(size_t entry) {
        return *BackGroundSound::instance->sounds[entry]->source;
    }
    // One flag per entry in registry order. Comparing the whole vector also catches a wrong player
    // that started or stopped, not just the expected one.
    std::vector<bool> Sounding() {
        std::vector<bool> out;
        for (auto& entry : BackGroundSound::instance->sounds)
            out.push_back(entry->source->isPlaying());
        return out;
    }
    // Counts exact matches over the whole trace so far, so the number accumulates within a test:
    // two failed stops and then a failed play read as 2, then 3.
    size_t Logged(const std::string& text) {
        size_t n = 0;
        for (auto& ev : e.Events("log")) n += ev["text"] == text;
        return n;
    }
    static size_t Players(const engine::GameObject& go) {
        size_t n = 0;
        for (auto& c : go.components()) n += dynamic_cast<engine::AudioSource*>(c.get()) != nullptr;
        return n;
    }
};

TEST_F(SoundTest, EachEntryGetsItsOwnPlayerOnTheRegistry) {
    BackGroundSound& registry = Registry();
    ASSERT_EQ(registry.sounds.size(), 7u);  // the child without a Sound is no entry
    EXPECT_EQ(Players(registry.gameObject()), 7u);
    for (size_t i = 0; i < registry.sounds.size(); ++i) {
        const Sound& entry = *registry.sounds[i];
        ASSERT_TRUE(entry.source) << entry.name;
        EXPECT_EQ(&entry.source->gameObject(), &registry.gameObject());
        EXPECT_EQ(entry.source->clip, entry.clip);
        // No volume preference is stored in this test, so the players carry the entries' own
        // volumes unscaled.
        EXPECT_EQ(entry.source->volume, entry.volume);
        EXPECT_EQ(entry.source->loop, entry.loop);
        // Comparing with the earlier entries only still covers every pair: 0 + 1 + ... + 6 = 21
        // comparisons for seven entries.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(entry.source, registry.sounds[j]->source);
    }
    EXPECT_EQ(registry.sounds[0]->name, "backgroundscenes1");
    EXPECT_TRUE(Source(0).loop);
    EXPECT_EQ(Source(0).volume, 0.5f);
}

TEST_F(SoundTest, MusicAndEffectsVolumesScaleTheirOwnPlayers) {
    e->prefs.SetInt("musicVolume", 40);
    e->prefs.SetInt("effectsVolume", 150);  // held at full
    BackGroundSound& registry = Registry();
    for (const auto& entry : registry.sounds) {
        SCOPED_TRACE(entry->name);
        // Stored volumes are percentages: 40 gives 0.4, while 150 is capped to 1 instead of giving
        // 1.5. Entry 0 with its own volume of 0.5 therefore plays at 0.2.
        const float scale = BackGroundSound::IsMusic(entry->name) ? 0.4f : 1.f;
        EXPECT_FLOAT_EQ(entry->source->volume, entry->volume * scale);
    }
    EXPECT_TRUE(BackGroundSound::IsMusic("getrocket"));
    EXPECT_FALSE(BackGroundSound::IsMusic("win"));
}

TEST_F(SoundTest, PlayStartsTheFirstEntryOfTheNameWhileTheSettingIsOn) {
    BackGroundSound& registry = Registry();
    ASSERT_EQ(Setting::sound, 1);  // a fresh install turns the sound on
    registry.Play("win");
    EXPECT_EQ(Sounding(), (std::vector<bool>{false, false, false, false, false, true, false}));
    registry.Play("win");  // restarts its one player: a name never sounds twice
    EXPECT_EQ(Players(registry.gameObject()), 7u);
    EXPECT_EQ(Sounding(), (std::vector<bool>{false, false, false, false, false, true, false}));
    // isPlaying reads the same whether the second Play restarted the player or did nothing, so the
    // restart is proved by counting two "play" operations.
    size_t started = 0;  // starts of the entry's player, as the audio system reports them
    for (auto& ev : e.Events("sound")) started += ev["op"] == "play" && ev["clip"] == "beep";
    EXPECT_EQ(started, 2u);
    const auto plays = e.Events("play");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0]["name"], "win");
    EXPECT_EQ(plays[0]["heard"], true);
}

TEST_F(SoundTest, WithTheSettingOffPlayIsSilentButStopStillStops) {
    BackGroundSound& registry = Registry();
    registry.Play("backgroundscenes1");
    Setting::instance->ChangeSound();
    ASSERT_EQ(Setting::sound, 0);
    EXPECT_TRUE(Source(0).isPlaying()) << "turning the setting off silences nothing";
    // The request is still traced while the setting is off; its "heard" flag is what tells a
    // silent request from an audible one.
    registry.Play("win");
    EXPECT_FALSE(Source(5).isPlaying());
    EXPECT_EQ(e.Events("play").back()["heard"], false);
    // Stop does not depend on the setting, so music started earlier can still be ended while the
    // sound is off.
    registry.Stop("backgroundscenes1");
    EXPECT_FALSE(Source(0).isPlaying());
    EXPECT_EQ(e.Events("stop").back()["name"], "backgroundscenes1");

    Setting::instance->ChangeSound();  // on again: nothing starts until the next Play
    // Entry 0 was stopped explicitly and "win" was requested while off; neither request is
    // remembered and replayed.
    EXPECT_EQ(Sounding(), std::vector<bool>(7, false));
    registry.Play("win");
    EXPECT_TRUE(Source(5).isPlaying());
}

TEST_F(SoundTest, AnUnknownNameIsLoggedAndChangesNothing) {
    BackGroundSound& registry = Registry();
    // Gives the snapshot one true flag, so that a stray stop would show up as well as a stray
    // start.
    registry.Play("getrocket");
    const std::vector<bool> before = Sounding();
    registry.Stop("Win");  // names compare exactly
    registry.Stop("nothing");
    EXPECT_EQ(Logged("Deo tim thay"), 2u);
    EXPECT_EQ(Sounding(), before);
    registry.Play("nothing");
    EXPECT_EQ(Logged("Deo tim thay"), 3u);
    // Even a name without an entry leaves a "play" event, marked as not heard.
    EXPECT_EQ(e.Events("play").back()["heard"], false);
    EXPECT_EQ(Sounding(), before);
}

TEST_F(SoundTest, TheMusicGroupStopsInItsOrderBeforeTheNewTrack) {
    BackGroundSound& registry = Registry();
    // Only entry 3 is sounding when the music changes, yet five stops are expected below: the
    // whole group is stopped whether or not a member is playing.
    registry.Play("grumbopreparefall");
    registry.ChangeMusic(BackGroundSound::LevelMusic());
    std::vector<std::string> stops;
    for (auto& ev : e.Events("stop")) stops.push_back(ev["name"]);
    EXPECT_EQ(stops, (std::vector<std::string>{"backgroundscenes1", "backgroundscenes2",
                                               "beegetflower", "grumbopreparefall", "getrocket"}));
    EXPECT_EQ(e.Events("play").back()["name"], "backgroundscenes2");  // a type-2 scene
    // Entry 3 has gone silent and entry 1, the new track, is the only one left sounding.
    EXPECT_EQ(Sounding(), (std::vector<bool>{false, true, false, false, false, false, false}));
}

TEST_F(SoundTest, LevelMusicFollowsTheSceneType) {
    Registry();
    GameManagerController& gm = *GameManagerController::instance;
    // Only type 2 selects the second track. The other values, including 0 and the out-of-pattern
    // 7, fall back to the first.
    const std::pair<int, const char*> cases[] = {{2, "backgroundscenes2"},
                                                 {1, "backgroundscenes1"},
                                                 {3, "backgroundscenes1"},
                                                 {0, "backgroundscenes1"},
                                                 {7, "backgroundscenes1"}};
    for (auto [type, track] : cases) {
        gm.scenesNumber = type;
        EXPECT_EQ(BackGroundSound::LevelMusic(), track) << "scene type " << type;
    }
    // The gm reference belongs to the scene being replaced and is not used after this load.
    e->LoadSceneNow(6);  // no GameManagerController
    EXPECT_EQ(BackGroundSound::LevelMusic(), "backgroundscenes1");
}

TEST_F(SoundTest, NothingIsHeardBeforeASettingExists) {
    BackGroundSound& registry = Registry(6);
    // With no Setting created, the static value stays at 0 and Play treats that as off.
    EXPECT_EQ(Setting::sound, 0);
    registry.Play("win");
    EXPECT_FALSE(Source(0).isPlaying());
    EXPECT_EQ(e.Events("play").back()["heard"], false);
}

TEST_F(SoundTest, RegistryAndSettingSurviveSceneLoadsAndLaterCopiesGo) {
    BackGroundSound& registry = Registry();
    // Handles are kept by value so that the check after the reload can tell the first objects from
    // second copies of the same type.
    const engine::ObjectHandle registryHandle = BackGroundSound::instance.handle();
    const engine::ObjectHandle setting = Setting::instance.handle();
    registry.Play("backgroundscenes1");
    e.Frames(2);
    e->LoadSceneNow(5);  // brings a second registry and setting
    // Lets a frame pass after the load before the surviving objects are counted.
    e.Frames(1);
    ASSERT_EQ(BackGroundSound::instance.handle(), registryHandle);
    EXPECT_EQ(Setting::instance.handle(), setting);
    EXPECT_EQ(registry.sounds.size(), 7u);
    EXPECT_TRUE(Source(0).isPlaying()) << "the level track plays on across the load";
    int registries = 0, settings = 0, entries = 0;
    e->world.ForEach([&](engine::GameObject& go) {
        registries += go.GetComponent<BackGroundSound>() != nullptr;
        settings += go.GetComponent<Setting>() != nullptr;
        entries += go.GetComponent<Sound>() != nullptr;
    });
    EXPECT_EQ(registries, 1);
    EXPECT_EQ(settings, 1);
    // Seven and not fourteen: the second registry's entries have gone along with it.
    EXPECT_EQ(entries, 7);
}

// How the creation of a Setting reads and forces the stored setting.
TEST(SettingTest, CreationReadsTheStoredSettingAndForcesItOnUntilTheMenuHasRun) {
    struct Case {
        const char* what;
        // An empty optional means the key is never stored, which differs from storing 0: with the
        // marker at 1, a missing "sound" gives 1 while a stored 0 stays 0.
        std::optional<int> notFirst, stored;
        int sound;                   // the setting after creation
        std::optional<int> written;  // what creation wrote under "sound", if anything
    };
    // Any marker other than 1 forces the sound to 1 and writes it. With the marker at 1 the stored
    // value is taken as it is, even 5, and nothing is written.
    const Case cases[] = {
        {"fresh install", {}, {}, 1, 1},
        {"first run, sound stored off", {}, 0, 1, 1},
        {"marker not 1", 2, 0, 1, 1},
        {"menu has run, sound off", 1, 0, 0, {}},
        {"menu has run, sound on", 1, 1, 1, {}},
        {"menu has run, nothing stored", 1, {}, 1, {}},
        {"menu has run, odd value", 1, 5, 5, {}},
    };
    for (const Case& c : cases) {
        TestEngine e{kFixtures};
        if (c.notFirst) e->prefs.SetInt("NotFirst", *c.notFirst);
        if (c.stored) e->prefs.SetInt("sound", *c.stored);
        // The test's own SetInt calls come before this point. Counting the events here lets the
        // erase below drop them and leave only what creation wrote.
        const size_t writesBefore = e.Events("pref").size();
        e->LoadSceneNow(5);
        EXPECT_EQ(Setting::sound, c.sound) << c.what;
        EXPECT_EQ(Setting::instance->notFirstTime, 1) << c.what;
        auto writes = e.Events("pref");
        writes.erase(writes.begin(), writes.begin() + static_cast<long>(writesBefore));
        ASSERT_EQ(writes.size(), c.written ? 1u : 0u) << c.what;
        if (c.written) {
            EXPECT_EQ(writes[0]["key"], "sound") << c.what;
            EXPECT_EQ(writes[0]["value"], *c.written) << c.what;
        }
        // Fails only when the marker exists although the case did not store it.
        EXPECT_FALSE(e->prefs.HasKey("NotFirst") && !c.notFirst)
            << "only the menu writes the marker";
    }
}

TEST(SettingTest, ChangeSoundTogglesAndStoresAtOnce) {
    TestEngine e{kFixtures};
    e->LoadSceneNow(5);
    Setting& setting = *Setting::instance;
    // Only 1 turns into 0; every other value tried, 5 and -1 included, turns into 1. Naming
    // std::pair in the first element gives the braced list its element type.
    for (auto [from, to] : {std::pair{1, 0}, {0, 1}, {5, 1}, {-1, 1}}) {
        Setting::sound = from;
        setting.ChangeSound();
        EXPECT_EQ(Setting::sound, to) << "from " << from;
        // The default of -7 matches neither expected result, so a missing key cannot pass as a
        // stored 0 or 1.
        EXPECT_EQ(e->prefs.GetInt("sound", -7), to) << "from " << from;
    }
    EXPECT_TRUE(e.Events("play").empty());
}

TEST(SoundButtonTest, ShowsTheSettingAndTogglesIt) {
    TestEngine e{kFixtures};
    e->LoadSceneNow(5);
    auto* image = e->world.Find("ButtonSound")->GetComponent<engine::Image>();
    auto* button = e->world.Find("ButtonSound")->GetComponent<SoundButton>();
    e.Frames(1);
    EXPECT_EQ(image->sprite, "ui/soundOn");  // fresh install: on
    button->ChangeSound();
    // No frame runs between the press and this check, so ChangeSound itself has to update the
    // image.
    EXPECT_EQ(image->sprite, "ui/soundOff");
    EXPECT_EQ(e->prefs.GetInt("sound"), 0);
    Setting::sound = 1;  // changed elsewhere: shown on the next frame
    e.Frames(1);
    EXPECT_EQ(image->sprite, "ui/soundOn");
}

TEST(SoundButtonTest, DelayedShowComesAfterAFifthOfASecond) {
    TestEngine e{kFixtures};
    e->LoadSceneNow(5);
    auto* image = e->world.Find("ButtonSound")->GetComponent<engine::Image>();
    auto* button = e->world.Find("ButtonSound")->GetComponent<SoundButton>();
    button->enabled = false;  // no per-frame show: only the routines write
    // A fifth of a second is 12 frames at 60 per second: after 11 the image is untouched, and the
    // twelfth shows the setting.
    e.Frames(11);
    EXPECT_EQ(image->sprite, "");
    e.Frames(1);
    EXPECT_EQ(image->sprite, "ui/soundOn");
    Setting::sound = 0;
    // Runs the delay a second time by hand. The setting is already 0, but the old image stays for
    // 11 more frames.
    button->StartRoutine(button->ChangeText());
    e.Frames(11);
    EXPECT_EQ(image->sprite, "ui/soundOn");
    e.Frames(1);
    EXPECT_EQ(image->sprite, "ui/soundOff");
}

// Fixture scene 0 is a main menu whose music object carries a MainSound; scene 7 holds
// the same object outside the menu.
TEST(MainSoundTest, TheMenuMusicFollowsTheStoredSetting) {
    struct Case {
        const char* what;
        int scene;
        std::optional<int> notFirst, stored;
        bool enabled;
    };
    // Without the marker the music plays and 1 is stored, even over a stored 0. With it, a missing
    // value counts as off here, whereas Setting reads it as on. Outside the menu a stored 0 leaves
    // the player enabled.
    const Case cases[] = {
        {"fresh install", 0, {}, {}, true},
        {"first run, sound stored off", 0, {}, 0, true},
        {"sound off", 0, 1, 0, false},
        {"sound on", 0, 1, 1, true},
        {"nothing stored: off", 0, 1, {}, false},
        {"outside the menu", 7, 1, 0, true},
    };
    for (const Case& c : cases) {
        TestEngine e{kFixtures};
        if (c.notFirst) e->prefs.SetInt("NotFirst", *c.notFirst);
        if (c.stored) e->prefs.SetInt("sound", *c.stored);
        e->LoadSceneNow(c.scene);
        engine::GameObject* music = e->world.Find("MenuMusic");
        EXPECT_EQ(music->GetComponent<engine::AudioSource>()->enabled, c.enabled) << c.what;
        EXPECT_EQ(e->prefs.GetInt("NotFirst"), 1) << c.what;
        if (!c.notFirst) {
            EXPECT_EQ(e->prefs.GetInt("sound"), 1) << c.what;
        }
    }
}

TEST(MainSoundTest, ChangeSourceSetsTheOppositeOfTheStartState) {
    for (int stored : {0, 1}) {
        TestEngine e{kFixtures};
        e->prefs.SetInt("NotFirst", 1);
        e->prefs.SetInt("sound", stored);
        e->LoadSceneNow(0);
        engine::GameObject* music = e->world.Find("MenuMusic");
        auto* player = music->GetComponent<engine::AudioSource>();
        // Pressing twice shows that this is no toggle: with 0 stored the player starts disabled
        // and is enabled after both presses.
        for (int press = 0; press < 2; ++press) {
            music->GetComponent<MainSound>()->ChangeSource();
            EXPECT_EQ(player->enabled, stored == 0) << "stored " << stored << ", press " << press;
        }
        // ChangeSource affects the player only; the stored setting keeps its value.
        EXPECT_EQ(e->prefs.GetInt("sound"), stored);
    }
}

}  // namespace
