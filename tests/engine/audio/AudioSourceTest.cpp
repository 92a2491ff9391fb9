/*
 * Plays audio sources in a fixture scene and checks how long they count as sounding, measured in
 * game frames, and which play and stop events reach the trace. Most tests share a fixture that
 * loads the scene but runs no frame, so each decides what happens before the first one. One test
 * gives the audio system an output that logs its calls, to check channels and volumes. The last
 * one checks that a scene naming a missing clip is refused.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Registry.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::TestEngine;
using testing_support::WriteFile;

namespace {

const std::string kFixtures = std::string(GRUMBO_TEST_FIXTURES) + "/audio";

/// Switches its object's audio player off before the first frame, as a menu's music
/// switch does when the sound setting is off.
class MuteOnStart : public Component {
public:
    // Needs an AudioSource on the same object.
    void Start() override { GetComponent<AudioSource>()->enabled = false; }
};
GRUMBO_COMPONENT(MuteOnStart);

/// Records the calls the audio system makes to its output.
struct Recorder : audio::AudioOutput {
    // Not owned: the vector must outlive the recorder, which writes to it until the audio system
    // is gone.
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    // Volumes are logged as whole percent, cut and not rounded, so that expected lines hold no
    // decimals: 0.5 reads "50".
    void Start(int ch, const std::string& clip, float volume, bool loop) override {
        log->push_back("start " + std::to_string(ch) + " " + clip + " " +
                       std::to_string(static_cast<int>(volume * 100)) + (loop ? " loop" : ""));
    }
    void Stop(int ch) override { log->push_back("stop " + std::to_string(ch)); }
    void SetVolume(int ch, float v) override {
        log->push_back("volume " + std::to_string(ch) + " " +
                       std::to_string(static_cast<int>(v * 100)));
    }
};

class Audio : public ::testing::Test {
protected:
    // No frame runs here, so sources with playOnAwake are still silent when a test begins.
    void SetUp() override { e->LoadSceneNow(0); }
    AudioSource& Source(const char* name) {
        // The name must be in the loaded scene and its object must have an AudioSource, as neither
        // result is checked.
        return *e->world.Find(name)->GetComponent<AudioSource>();
    }
    // "play CLIP" / "stop CLIP" from the trace, of one clip when given.
    std::vector<std::string> SoundEvents(const std::string& clip = "") {
        std::vector<std::string> out;
        for (auto& ev : e.Events("sound"))
            if (clip.empty() || ev["clip"] == clip)
                out.push_back(ev["op"].get<std::string>() + " " + ev["clip"].get<std::string>());
        return out;
    }
    // gtest builds a new fixture object for each test, so each has its own engine and the exact
    // event lists hold no events of another test.
    TestEngine e{kFixtures};
};

TEST_F(Audio, ClipThatDoesNotLoopEndsAfterItsLengthInGameTime) {
    AudioSource& shot = Source("Shot");  // "beep" lasts 0.5 s, 30 frames
    EXPECT_FALSE(shot.isPlaying());
    shot.Play();
    EXPECT_TRUE(shot.isPlaying());
    // Stops 2 frames short of the clip's 30, and the next run ends 2 past them. The margin keeps
    // the test from depending on the exact frame of the end.
    e.Frames(28);
    EXPECT_TRUE(shot.isPlaying());
    e.Frames(4);
    EXPECT_FALSE(shot.isPlaying());
}

TEST_F(Audio, PlayWhileSoundingStartsAgainFromTheBeginning) {
    AudioSource& shot = Source("Shot");
    shot.Play();
    e.Frames(20);
    shot.Play();
    e.Frames(20);  // 40 frames after the first start: past its end, not the second's
    EXPECT_TRUE(shot.isPlaying());
    // Now 32 frames after the second start, so the restarted clip is over too.
    e.Frames(12);
    EXPECT_FALSE(shot.isPlaying());
}

TEST_F(Audio, LoopPlaysUntilStopped) {
    AudioSource& music = Source("Music");
    e.Frames(1);  // playOnAwake starts it in the first frame
    EXPECT_TRUE(music.isPlaying());
    e.Frames(300);
    EXPECT_TRUE(music.isPlaying());
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
    music.Stop();  // stopping a silent source is harmless
    // One play and one stop: going round the loop for 300 frames adds no event, nor does the
    // second Stop().
    EXPECT_EQ(SoundEvents(), (std::vector<std::string>{"play tune", "stop tune"}));
}

TEST_F(Audio, NothingEndsWhileTimeIsFrozen) {
    AudioSource& shot = Source("Shot");
    shot.Play();
    // 120 frames would be four times the clip's length, but game time stands still, so none of it
    // is used up. The clip then still needs its 30 frames once time runs again.
    Time::SetTimeScale(0);
    e.Frames(120);
    EXPECT_TRUE(shot.isPlaying());
    Time::SetTimeScale(1);
    e.Frames(32);
    EXPECT_FALSE(shot.isPlaying());
}

TEST_F(Audio, DisabledSourcePlaysNothingAndDisablingStopsIt) {
    AudioSource& shot = Source("Shot");
    shot.enabled = false;
    shot.Play();
    EXPECT_FALSE(shot.isPlaying());
    shot.enabled = true;
    shot.Play();
    shot.enabled = false;
    // Read before another frame runs: disabling must count as silence at once.
    EXPECT_FALSE(shot.isPlaying());
    e.Frames(1);
    shot.enabled = true;  // no playOnAwake: stays silent
    e.Frames(1);
    EXPECT_FALSE(shot.isPlaying());
    // A single pair: the Play() made while disabled leaves no event and isn't made up for when the
    // source is enabled again.
    EXPECT_EQ(SoundEvents("beep"), (std::vector<std::string>{"play beep", "stop beep"}));
}

TEST_F(Audio, SourceSwitchedOffBeforeTheFirstFrameNeverStarts) {
    e.Frames(3);
    EXPECT_FALSE(Source("Menu").isPlaying());
    EXPECT_TRUE(Source("Music").isPlaying());
    // Looks through the trace as well as the state, since a start that was stopped again within
    // these frames would leave isPlaying() false.
    for (auto& ev : e.Events("sound")) EXPECT_NE(ev["name"], "Menu");
}

TEST_F(Audio, PlayOnAwakeStartsAgainEachTimeItIsSwitchedOn) {
    AudioSource& menu = Source("Menu");
    e.Frames(1);
    menu.enabled = true;
    e.Frames(1);
    EXPECT_TRUE(menu.isPlaying());
    GameObject& go = menu.gameObject();
    go.SetActive(false);
    e.Frames(1);
    EXPECT_FALSE(menu.isPlaying());
    go.SetActive(true);
    e.Frames(1);
    EXPECT_TRUE(menu.isPlaying());
    // Both sources use "tune", so the order tells them apart: Music starts in the first frame,
    // then Menu starts when enabled, stops with its inactive object and starts again with it.
    EXPECT_EQ(SoundEvents(),
              (std::vector<std::string>{"play tune", "play tune", "stop tune", "play tune"}));
}

TEST_F(Audio, UnknownClipIsLoggedOnceAndPlaysNothing) {
    AudioSource& shot = Source("Shot");
    shot.clip = "nothing";
    shot.Play();
    shot.Play();
    EXPECT_FALSE(shot.isPlaying());
    int lines = 0;
    // The quotes are part of the text looked for, so only lines that quote the clip's name are
    // counted.
    for (auto& ev : e.Events("log"))
        if (ev["text"].get<std::string>().find("\"nothing\"") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    // An empty clip name is a case of its own and must be silent as well.
    shot.clip.clear();
    shot.Play();
    EXPECT_FALSE(shot.isPlaying());
}

TEST_F(Audio, RemovingASoundingObjectStopsIt) {
    Source("Shot").Play();
    Destroy(*e->world.Find("Shot"));
    e.Frames(1);
    // "play tune" comes last because Music starts only in the frame that follows, after the
    // removed object's stop.
    EXPECT_EQ(SoundEvents(), (std::vector<std::string>{"play beep", "stop beep", "play tune"}));
}

TEST_F(Audio, AddedByCodeLikeARegistryEntry) {
    GameObject* go = e->Instantiate(nlohmann::json{{"name", "Registry"}});
    auto* a = go->AddComponent<AudioSource>();
    auto* b = go->AddComponent<AudioSource>();
    a->clip = "beep";
    b->clip = "tune";
    b->loop = true;
    a->Play();
    b->Play();
    a->Play();  // one player per entry: a restart, not a second voice
    // Ten frames past the end of "beep", while the looping "tune" goes on: two sources on one
    // object keep separate states.
    e.Frames(40);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
}

// The same calls reach the output with or without a device: one channel per source,
// reused once its object is gone.
TEST(AudioOutputCalls, OneChannelPerSourceAndTheirChanges) {
    std::vector<std::string> log;  // outlives the engine, which still stops sources as it ends
    TestEngine e{kFixtures, 1, false};
    // Added before the scene is loaded, so the system is in place when the scene's sources appear.
    e->AddSystem(std::make_unique<AudioSystem>(*e, std::make_unique<Recorder>(&log)));
    e->LoadSceneNow(0);
    e.Frames(1);
    AudioSource& shot = *e->world.Find("Shot")->GetComponent<AudioSource>();
    shot.Play();
    shot.volume = 0.5f;
    e.Frames(1);
    Destroy(shot.gameObject());
    e.Frames(1);
    GameObject* late = e->Instantiate(nlohmann::json{
        {"name", "Late"}, {"components", {{{"type", "AudioSource"}, {"clip", "beep"}}}}});
    late->GetComponent<AudioSource>()->Play();
    // Shot has channel 0 although Music sounds first on channel 1, so channels don't follow the
    // order of playing. The new volume goes out once as 50, and Late takes over channel 0 after
    // Shot's object is gone, at its own volume of 100.
    EXPECT_EQ(log, (std::vector<std::string>{"start 1 tune 100 loop", "start 0 beep 80",
                                             "volume 0 50", "stop 0", "start 0 beep 100"}));
}

TEST(AudioData, SourceNamingAMissingClipIsRefusedNamingTheScene) {
    TempDir dir;
    WriteFile(dir.path() / "layers.json", "[\"Default\"]");
    std::filesystem::create_directories(dir.path() / "scenes");
    WriteFile(
        dir.path() / "scenes" / "scene3.json",
        R"({"objects": [{"name": "X", "components": [{"type": "AudioSource", "clip": "gone"}]}]})");
    try {
        // Building the engine is enough to be refused: no scene is loaded here, so references are
        // checked for the whole folder up front.
        TestEngine e{dir.path()};
        FAIL() << "loaded";
    } catch (const DataError& err) {
        const std::string msg = err.what();
        EXPECT_NE(msg.find("scene3.json"), std::string::npos) << msg;
        EXPECT_NE(msg.find("\"gone\""), std::string::npos) << msg;
    }
}

}  // namespace
