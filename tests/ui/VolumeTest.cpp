#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/core/Prefs.h"
#include "engine/gfx/Text.h"
#include "services/BackGroundSound.h"
#include "support/TestEngine.h"
#include "ui/Setting.h"

namespace {

using engine::Key;
using testing_support::TestEngine;
using Volume = Setting::Volume;

// What the sound device was last told for each channel.
struct Mixer {
    std::map<int, float> volume;
    std::map<int, bool> sounding;
};

struct MixerOutput : engine::audio::AudioOutput {
    Mixer* mixer;
    explicit MixerOutput(Mixer* m) : mixer(m) {}
    void Start(int ch, const std::string&, float v, bool) override {
        mixer->volume[ch] = v;
        mixer->sounding[ch] = true;
    }
    void Stop(int ch) override { mixer->sounding[ch] = false; }
    void SetVolume(int ch, float v) override { mixer->volume[ch] = v; }
};

// An engine whose only platform system is an audio system playing into `mixer`.
std::unique_ptr<TestEngine> WithMixer(const std::filesystem::path& assets, Mixer& mixer) {
    auto e = std::make_unique<TestEngine>(assets, 1, false);
    (*e)->AddSystem(
        std::make_unique<engine::AudioSystem>(**e, std::make_unique<MixerOutput>(&mixer)));
    return e;
}

void Press(TestEngine& e, Key k, int times = 1) {
    for (int i = 0; i < times; ++i) {
        e->input.Queue(k, true);
        e.Frames(1);
        e->input.Queue(k, false);
        e.Frames(1);
    }
}

void Tap(const char* button, int times = 1) {
    engine::GameObject* go = engine::Find(button);
    ASSERT_NE(go, nullptr) << button;
    for (int i = 0; i < times; ++i) {
        engine::PressObject(*go, true);
        engine::PressObject(*go, false);
    }
}

std::string Label(const char* name) {
    engine::GameObject* go = engine::Find(name);
    return go && go->activeInHierarchy() ? go->GetComponent<engine::Text>()->text() : "(hidden)";
}

int Channel(const engine::AudioSource& s, const Mixer& mixer, float volume) {
    for (auto& [ch, v] : mixer.volume)
        if (mixer.sounding.at(ch) && v == volume) return ch;
    ADD_FAILURE() << "nothing sounds at " << volume << " for " << s.gameObject().name;
    return -1;
}

// The title: the keys and the steppers move the stored volumes within 0..100, and the menu
// music on the device follows the music volume at once; the on/off button still works.
TEST(Volume, KeysAndMenuStepsMoveTheStoredVolumesAndTheMenuMusicFollows) {
    Mixer mixer;
    auto e = WithMixer(GRUMBO_DATA_DIR, mixer);
    (*e)->LoadSceneNow(0);
    e->Frames(2);
    auto* music = engine::Find("MenuMusic")->GetComponent<engine::AudioSource>();
    const int ch = Channel(*music, mixer, 0.6f);  // the scene's own volume at full music
    EXPECT_EQ(Label("MusicValue"), "MUSIC 100");

    Press(*e, Key::LeftBracket, 3);
    EXPECT_EQ((*e)->prefs.GetInt("musicVolume"), 70);
    EXPECT_FLOAT_EQ(mixer.volume[ch], 0.42f);
    EXPECT_EQ(Label("MusicValue"), "MUSIC 70");
    EXPECT_EQ(Label("VolumeNotice"), "MUSIC 70");

    Tap("EffectsDown", 2);
    e->Frames(1);
    EXPECT_EQ((*e)->prefs.GetInt("effectsVolume"), 80);
    EXPECT_EQ(Label("EffectsValue"), "EFFECTS 80");
    EXPECT_FLOAT_EQ(mixer.volume[ch], 0.42f) << "the music does not follow the effects";

    Tap("MusicUp", 5);  // 70 + 50 holds at 100
    Press(*e, Key::Minus, 12);
    EXPECT_EQ((*e)->prefs.GetInt("musicVolume"), 100);
    EXPECT_EQ((*e)->prefs.GetInt("effectsVolume"), 0);
    EXPECT_FLOAT_EQ(mixer.volume[ch], 0.6f);
    EXPECT_EQ(Label("EffectsValue"), "EFFECTS 0");
    for (auto& ev : e->Events("pref"))
        if (ev["key"] == "musicVolume" || ev["key"] == "effectsVolume") {
            EXPECT_GE(ev["value"], 0);
            EXPECT_LE(ev["value"], 100);
        }

    Tap("ButtonSound");  // the on/off setting is its own: off silences, on plays again
    e->Frames(2);
    EXPECT_EQ(Setting::sound, 0);
    EXPECT_FALSE(mixer.sounding[ch]);
    Press(*e, Key::LeftBracket, 2);
    EXPECT_EQ(Setting::sound, 0);
    EXPECT_FALSE(mixer.sounding[ch]);
    Tap("ButtonSound");
    e->Frames(2);
    EXPECT_EQ(Setting::sound, 1);
    EXPECT_TRUE(mixer.sounding[ch]);
    EXPECT_FLOAT_EQ(mixer.volume[ch], 0.48f);
}

// A stored volume out of 0..100 (a hand-edited store) is stored back held within it.
TEST(Volume, AStoredVolumeOutOfRangeIsStoredHeld) {
    TestEngine e;
    e->prefs.SetInt("musicVolume", 250);
    e->prefs.SetInt("effectsVolume", -5);
    e->LoadSceneNow(0);
    e.Frames(1);
    e->FlushStores();
    engine::Prefs stored;
    stored.Open(e.dataDir(), e->stores);
    EXPECT_EQ(stored.GetInt("musicVolume"), 100);
    EXPECT_EQ(stored.GetInt("effectsVolume"), 0);
}

// The registry: the music group follows the music volume and every other entry the
// effects volume, while sounding and at the next start.
TEST(Volume, TheRegistryGivesMusicAndEffectsTheirOwnVolume) {
    Mixer mixer;
    auto e = WithMixer(std::string(GRUMBO_TEST_FIXTURES) + "/state", mixer);
    (*e)->LoadSceneNow(5);  // a Setting and a registry: "backgroundscenes1" at 0.5, "win" at 0.8
    BackGroundSound& registry = *BackGroundSound::instance;
    registry.Play("backgroundscenes1");
    registry.Play("win");
    const int track = Channel(*registry.sounds[0]->source, mixer, 0.5f);
    const int win = Channel(*registry.sounds[5]->source, mixer, 0.8f);

    Setting::StepVolume(Volume::Music, -50);
    e->Frames(1);
    EXPECT_FLOAT_EQ(mixer.volume[track], 0.25f);
    EXPECT_FLOAT_EQ(mixer.volume[win], 0.8f);
    Setting::StepVolume(Volume::Effects, -30);
    e->Frames(1);
    EXPECT_FLOAT_EQ(mixer.volume[track], 0.25f);
    EXPECT_FLOAT_EQ(mixer.volume[win], 0.56f);

    // Off, a step still changes the stored volume, and nothing starts.
    Setting::instance->ChangeSound();
    Setting::StepVolume(Volume::Effects, -70);
    registry.Stop("backgroundscenes1");
    registry.Play("backgroundscenes1");
    e->Frames(1);
    EXPECT_EQ((*e)->prefs.GetInt("effectsVolume"), 0);
    EXPECT_FALSE(mixer.sounding[track]);
    Setting::instance->ChangeSound();
    registry.Play("win");
    EXPECT_TRUE(mixer.sounding[win]);
    EXPECT_FLOAT_EQ(mixer.volume[win], 0.f);
}

// In a level: the keys work in play and while paused, the pause panel's steps are reached
// by the menu keys, and the notice goes after a second and a half even while paused. A game
// without these keys makes no notice.
TEST(Volume, InALevelTheKeysAndThePanelStepsWorkAndTheNoticeGoesWhilePaused) {
    TestEngine e;
    e->LoadSceneNow(1);
    e.Frames(30);
    EXPECT_EQ(engine::Find("VolumeNotice"), nullptr);
    Press(e, Key::Minus);
    EXPECT_EQ(e->prefs.GetInt("effectsVolume"), 90);
    EXPECT_EQ(Label("VolumeNotice"), "EFFECTS 90");

    Press(e, Key::Escape);
    ASSERT_EQ(engine::Time::timeScale(), 0.f);
    Press(e, Key::RightBracket);  // already at full
    EXPECT_FALSE(e->prefs.HasKey("musicVolume"));
    EXPECT_EQ(Label("VolumeNotice"), "MUSIC 100");
    // The first key shows the focus on Resume; three more reach the music's minus.
    Press(e, Key::Down, 4);
    Press(e, Key::Return);
    EXPECT_EQ(e->prefs.GetInt("musicVolume"), 90);
    EXPECT_EQ(Label("MusicValue"), "MUSIC 90");
    EXPECT_EQ(Label("EffectsValue"), "EFFECTS 90");

    Press(e, Key::LeftBracket);  // each key shows its notice for 90 frames from its press
    EXPECT_EQ(Label("VolumeNotice"), "MUSIC 80");
    e.Frames(87);
    EXPECT_EQ(Label("VolumeNotice"), "MUSIC 80");
    e.Frames(3);
    EXPECT_EQ(Label("VolumeNotice"), "(hidden)");
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
}

}  // namespace
