/*
 * Turns what sound components ask for into calls on numbered output channels, and decides from the
 * game clock whether a clip still sounds, since the output never reports an end. A source gets one
 * entry in voices_ on Register or its first Play, holding its channel and what it was last started
 * with. Play and Stop act at once; Step then compares each entry with its source to catch changes
 * nobody called in.
 */
#include "engine/audio/AudioSystem.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/DataCheck.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

void CheckClipNames(const Data& data, const audio::ClipLibrary& clips) {
    // Any component's "clip" names a sound clip (AudioSource, the game's Sound, ...).
    ForEachComponentField(data, kAnyComponent, "clip",
                          [&](const std::string& name, const std::string& file) {
                              if (!name.empty() && !clips.Has(name))
                                  throw DataError(file + ": names no sound clip \"" + name +
                                                  "\" (sounds/" + name + ".json)");
                          });
}

}  // namespace

AudioSystem::AudioSystem(Engine& e, std::unique_ptr<audio::AudioOutput> output)
    : engine_(e), output_(std::move(output)) {
    // With incomplete data only the file names are indexed here, so a faulty description is
    // reported by a later read or by CheckData.
    if (e.data.complete()) {
        clips_.Load(e.data.folder());
        CheckData(e.data);
    } else {
        clips_.Open(e.data.folder());  // the rest with CheckData
    }
    // From here on output_ is never null, so no caller checks it; OpenDevice replaces it only once
    // a mixer exists.
    if (!output_) output_ = std::make_unique<audio::SilentOutput>();
}

AudioSystem::AudioSystem(Engine& e, bool device) : AudioSystem(e, nullptr) {
    if (device) OpenDevice();
}

void AudioSystem::OpenDevice() {
    clips_.LoadRest();  // the device's thread reads the library: all of it, from now on unchanged
    std::string error;
    audio::KeptClips kept;
    Engine& e = engine_;
    if (!e.options().dataDir.empty() && StoreWriter::KeepsCaches()) {
        kept.folder = e.options().dataDir / "clips";
        std::error_code ec;
        std::filesystem::create_directories(kept.folder, ec);
        // Runs when a clip has been made, long after this function has returned, so it refers to
        // the engine and to none of the locals.
        kept.keep = [&e](const std::filesystem::path& file, std::string bytes) {
            e.stores.Put(file, std::move(bytes), "cannot keep the sound clip " + Utf8(file));
        };
    }
    auto mixer = audio::OpenMixerOutput(clips_, std::move(kept), error);
    if (!mixer) {
        Log::Write("no sound device, playing silent: " + error);
        return;
    }
    output_ = std::move(mixer);
    // What started before the device was there sounds from now on.
    for (const Voice& v : voices_)
        if (Sounding(v)) output_->Start(v.channel, v.clip, v.volume, v.loop);
}

void AudioSystem::CheckData(const Data& data) {
    clips_.LoadRest();
    CheckClipNames(data, clips_);
}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Of(Engine& e) {
    if (auto* s = e.FindSystem<AudioSystem>()) return *s;
    auto s = std::make_unique<AudioSystem>(e, false);
    AudioSystem& ref = *s;
    e.AddSystem(std::move(s));
    return ref;
}

AudioSystem::Voice* AudioSystem::Find(const AudioSource& s) {
    return const_cast<Voice*>(std::as_const(*this).Find(s));
}

const AudioSystem::Voice* AudioSystem::Find(const AudioSource& s) const {
    for (const Voice& v : voices_)
        if (v.source == &s) return &v;
    return nullptr;
}

AudioSystem::Voice& AudioSystem::VoiceOf(AudioSource& s) {
    if (Voice* v = Find(s)) return *v;
    // This reference points into the vector: adding or erasing a voice invalidates it, so callers
    // must not hold it across either.
    Voice& v = voices_.emplace_back();
    v.source = &s;
    if (freeChannels_.empty()) {
        v.channel = nextChannel_++;
    } else {
        // Channels of removed sources are used first. With 0, 1 and 2 handed out and 1 given back,
        // the next source gets 1, and the one after it 3.
        v.channel = freeChannels_.back();
        freeChannels_.pop_back();
    }
    return v;
}

bool AudioSystem::Live(const AudioSource& s) const {
    return s.enabled && engine_.CanCall(s);
}

void AudioSystem::Register(AudioSource& s) {
    // The new voice starts with `live` false, so the next Step sees an active source as just woken
    // and honours playOnAwake.
    VoiceOf(s);
}

void AudioSystem::Play(AudioSource& s) {
    if (!Live(s) || s.clip.empty()) return;
    if (!clips_.Has(s.clip)) {
        if (reported_.insert(s.clip).second)
            Log::Write("no sound clip \"" + s.clip + "\" for '" + s.gameObject().name + "'");
        return;
    }
    Voice& v = VoiceOf(s);
    // Marked live here so that the next Step does not take the source for newly woken and start
    // the clip a second time.
    v.live = true;
    v.playing = true;
    v.loop = s.loop;
    v.volume = s.volume;
    v.clip = s.clip;
    // A clip of 0.5 s started at game time 12 ends at 12.5; for a looping clip this value is
    // ignored.
    v.end = engine_.clock.time() + clips_.Seconds(s.clip);
    output_->Start(v.channel, s.clip, s.volume, s.loop);
    engine_.trace.Begin("sound")
        .Str("op", "play")
        .Str("clip", s.clip)
        .Str("name", s.gameObject().name);
}

void AudioSystem::Stop(AudioSource& s) {
    if (Voice* v = Find(s)) Silence(s, *v);
}

void AudioSystem::Silence(const AudioSource& s, Voice& v) {
    // Taken before `playing` is cleared. A one-shot that has run out still has its channel
    // stopped, but writes no "stop" to the trace.
    const bool sounding = Sounding(v);
    if (v.playing) output_->Stop(v.channel);
    v.playing = false;
    if (sounding)
        engine_.trace.Begin("sound")
            .Str("op", "stop")
            .Str("clip", v.clip)
            .Str("name", s.gameObject().name);
}

bool AudioSystem::IsPlaying(const AudioSource& s) const {
    const Voice* v = Find(s);
    return v && Sounding(*v);
}

bool AudioSystem::Sounding(const Voice& v) const {
    // `playing` stays true after a one-shot runs out; the time test is what ends it.
    return v.playing && (v.loop || engine_.clock.time() < v.end);
}

void AudioSystem::Step() {
    for (const std::string& fault : output_->TakeFaults()) Log::Write(fault);
    for (Voice& v : voices_) {
        AudioSource& s = *v.source;
        const bool live = Live(s);
        if (v.live && !live) Silence(s, v);
        const bool woke = !v.live && live;
        v.live = live;
        if (woke && s.playOnAwake) {
            // Play finds the existing voice, so voices_ does not grow under this loop. It also
            // passes the volume on, hence the `else`.
            Play(s);
        } else if (v.playing && v.volume != s.volume) {
            v.volume = s.volume;
            output_->SetVolume(v.channel, s.volume);
        }
    }
    output_->Idle();
}

void AudioSystem::OnObjectRemoved(GameObject& go) {
    for (auto& c : go.components()) {
        auto* s = dynamic_cast<AudioSource*>(c.get());
        Voice* v = s ? Find(*s) : nullptr;
        if (!v) continue;
        Silence(*s, *v);
        freeChannels_.push_back(v->channel);
        // The channel is given back before this, as `v` no longer points at this voice after the
        // erase. Erasing in place keeps the others in order.
        voices_.erase(voices_.begin() + (v - voices_.data()));
    }
}

}  // namespace engine
