#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/System.h"

namespace engine {

class AudioSource;
class Engine;

/// Plays the AudioSources: one channel each, on the sound device in the windowed game
/// and silently in headless runs, with the same bookkeeping in both. Whether a source is
/// playing follows game time: a clip that does not loop ends after its length.
///
/// Once per frame (physics phase) it stops sources whose object was hidden or which
/// were disabled, starts `playOnAwake` sources that have just become active and
/// enabled, and passes volume changes on.
class AudioSystem : public System {
public:
    /// Reads the clip descriptions of data/sounds and checks the AudioSources of every
    /// scene and template name a clip; throws DataError naming the file. `device`: open
    /// the sound device (when it cannot be opened the game runs silent, with a log line).
    AudioSystem(Engine& e, bool device);
    /// The same, playing through `output` (tests watch the calls).
    AudioSystem(Engine& e, std::unique_ptr<audio::AudioOutput> output);
    ~AudioSystem() override;

    /// Opens the sound device now (the windowed game does so after its first frame);
    /// sources already sounding go on there. Silent, with a log line, without a device.
    void OpenDevice();
    /// Every component's "clip" names a clip of the library.
    void CheckData(const Data& data) override;

    /// The engine's system, added (silent) on first use when no installer put it there.
    static AudioSystem& Of(Engine& e);

    audio::ClipLibrary& clips() { return clips_; }

    void Register(AudioSource& s);
    void Play(AudioSource& s);
    void Stop(AudioSource& s);
    bool IsPlaying(const AudioSource& s) const;

    void Step() override;
    void OnObjectRemoved(GameObject& go) override;

private:
    struct Voice {
        AudioSource* source = nullptr;
        int channel = -1;
        bool live = false;  // enabled and active when last looked at
        bool playing = false;
        bool loop = false;
        double end = 0;  // game time at which a clip that does not loop has ended
        float volume = 1;
        std::string clip;  // what it was last started with
    };

    Voice& VoiceOf(AudioSource& s);
    Voice* Find(const AudioSource& s);
    const Voice* Find(const AudioSource& s) const;
    bool Live(const AudioSource& s) const;
    bool Sounding(const Voice& v) const;  // started, and looping or not yet at its end
    void Silence(const AudioSource& s, Voice& v);

    Engine& engine_;
    audio::ClipLibrary clips_;
    std::unique_ptr<audio::AudioOutput> output_;
    std::vector<Voice> voices_;  // in the order the sources awoke, so each frame is the same
    std::vector<int> freeChannels_;
    int nextChannel_ = 0;
    std::set<std::string> reported_;  // unknown clip names already logged
};

}  // namespace engine
