#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/KeptClip.h"
#include "engine/audio/QuietStderr.h"
#include "engine/core/BackgroundSteps.h"
#include "engine/core/Files.h"

namespace engine::audio {

namespace {

constexpr int kChannelBlock = 16;  // channels are allocated in blocks as players appear

int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

// A clip is made when it is first played: mapped at once from its kept copy, or else
// synthesised beside the frames (BackgroundSteps: a thread at low priority, or one clip a
// frame in the browser), so no frame waits for the synthesis where there are threads and
// only the clips that play take memory. A channel started on a clip not made yet starts
// once it is (a first start's music a few milliseconds late), unless it was stopped or
// started again before that. In the browser, where the frames make the clips, every clip
// is asked for at the start, and one played before its turn is made next.
class MixerOutput : public AudioOutput {
public:
    MixerOutput(const ClipLibrary& clips, KeptClips kept) : clips_(clips), kept_(std::move(kept)) {
        for (const std::string& name : clips.Names()) chunks_[name];  // fixed from now on
        // Where the clips are made in the frames, all are asked for now: the menu makes
        // them, one a frame, and play never waits for a synthesis.
        if (BackgroundSteps::InFrames())
            for (auto& [name, c] : chunks_) {
                c.asked = true;
                asked_.push_back(name);
            }
        maker_.emplace([this] { return MakeNextAsked(); });
    }

    ~MixerOutput() override {
        maker_.reset();
        Mix_HaltChannel(-1);
        for (auto& [name, c] : chunks_)
            if (c.chunk) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Start(int channel, const std::string& clip, float volume, bool loop) override {
        auto it = chunks_.find(clip);
        if (it == chunks_.end()) return;
        Chunk& c = it->second;
        if (channel >= allocated_) allocated_ = Mix_AllocateChannels(channel + kChannelBlock);
        Mix_Volume(channel, MixVolume(volume));
        std::lock_guard lock(mutex_);
        if (!c.made && !c.asked) c.made = UseKept(clip, c);
        if (c.made) {
            waiting_.erase(channel);
            if (c.chunk) Mix_PlayChannel(channel, c.chunk, loop ? -1 : 0);
            Playing(channel, &c);
            return;
        }
        Mix_HaltChannel(channel);  // what it played is replaced, as when a clip starts
        Playing(channel, nullptr);
        waiting_[channel] = {clip, loop};
        if (c.asked) {  // asked ahead: played now, so made next
            if (auto q = std::find(asked_.begin(), asked_.end(), clip); q != asked_.end()) {
                asked_.erase(q);
                asked_.push_front(clip);
            }
            return;
        }
        c.asked = true;
        asked_.push_back(clip);
        maker_->Wake();
    }

    void Stop(int channel) override {
        std::lock_guard lock(mutex_);
        waiting_.erase(channel);
        if (channel < allocated_) Mix_HaltChannel(channel);
        Playing(channel, nullptr);
    }

    void SetVolume(int channel, float volume) override {
        if (channel < allocated_) Mix_Volume(channel, MixVolume(volume));
    }

    void Idle() override { maker_->Idle(); }

    std::vector<std::string> TakeFaults() override {
        std::lock_guard lock(faultsMutex_);
        return std::exchange(faults_, {});
    }

private:
    struct Chunk {
        bool asked = false;  // queued for the maker
        bool made = false;   // `chunk` is final; both under the lock
        // The clip itself, 16-bit mono as the mixer plays it: a kept copy mapped from
        // the data folder (its pages are read in as it plays), or samples made this run.
        KeptClip kept;
        std::vector<int16_t> pcm;
        Mix_Chunk* chunk = nullptr;  // points into one of them; null for an empty clip
    };
    struct Waiting {
        std::string clip;
        bool loop = false;
    };

    std::filesystem::path KeptFile(const std::string& name) const {
        return kept_.folder.empty() ? std::filesystem::path()
                                    : kept_.folder / clips_.KeptName(name);
    }

    // Notes what `channel` plays now (under the lock). A kept clip that no channel started
    // or stopped since plays any more gives its pages back: a level's music is 1.3 MB,
    // and a long game plays several. Its file is still mapped, so it reads them in again
    // if it plays again.
    void Playing(int channel, const Chunk* now) {
        const auto at = static_cast<size_t>(channel);
        if (at >= onChannel_.size()) onChannel_.resize(at + 1, nullptr);
        const Chunk* before = std::exchange(onChannel_[at], now);
        if (!before || before == now || !before->kept.samples()) return;
        if (std::find(onChannel_.begin(), onChannel_.end(), before) == onChannel_.end())
            before->kept.GiveBack();
    }

    // The clip's kept copy, mapped, when there is one.
    bool UseKept(const std::string& name, Chunk& c) {
        if (!ReadKept(KeptFile(name), clips_.SampleCountOf(name), c)) return false;
        c.chunk = Mix_QuickLoad_RAW(static_cast<Uint8*>(c.kept.samples()),
                                    static_cast<Uint32>(c.kept.sampleBytes()));
        return true;
    }

    // The maker's step: the next clip asked for, in the order asked, then the channels
    // that wait for it start; false when none is asked.
    bool MakeNextAsked() {
        if (!lowered_) {
            lowered_ = true;
            // On a thread of its own, only when the frames leave the processor free: on
            // one core they would otherwise wait for the synthesis.
            if (SDL_ThreadID() != owner_) SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
        }
        std::string name;
        {
            std::lock_guard lock(mutex_);
            if (asked_.empty()) return false;
            name = std::move(asked_.front());
            asked_.pop_front();
        }
        Chunk& c = chunks_.at(name);
        Make(name, c);
        std::lock_guard lock(mutex_);
        c.made = true;
        for (auto w = waiting_.begin(); w != waiting_.end();) {
            if (w->second.clip != name) {
                ++w;
                continue;
            }
            if (c.chunk) Mix_PlayChannel(w->first, c.chunk, w->second.loop ? -1 : 0);
            Playing(w->first, &c);
            w = waiting_.erase(w);
        }
        return true;
    }

    // Synthesises the clip and keeps its 16-bit copy; on the maker thread, without the lock
    // (nothing else touches an asked clip's samples until it is made).
    void Make(const std::string& name, Chunk& c) {
        const std::filesystem::path file = KeptFile(name);
        {  // the floats (4 bytes a sample) go before the kept copy is made
            const std::vector<float> mono = clips_.Render(name);
            c.pcm.reserve(mono.size());
            for (float s : mono)
                c.pcm.push_back(
                    static_cast<int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767)));
        }
        if (c.pcm.empty()) return;
        const size_t bytes = c.pcm.size() * sizeof(int16_t);
        if (!file.empty()) kept_.keep(file, KeptClip::Bytes(c.pcm));
        c.chunk =
            Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()), static_cast<Uint32>(bytes));
    }

    // A kept copy that is there but unusable is reported once: it is made afresh and
    // written over.
    bool ReadKept(const std::filesystem::path& file, size_t samples, Chunk& c) {
        if (file.empty() || samples == 0) return false;
        std::string fault;
        if (c.kept.Map(file, samples, fault)) return true;
        if (!fault.empty()) {
            std::lock_guard lock(faultsMutex_);
            faults_.push_back("kept sound clip " + Utf8(file) + ": " + fault + "; made afresh");
        }
        return false;
    }

    const ClipLibrary& clips_;
    const KeptClips kept_;
    std::map<std::string, Chunk> chunks_;
    const SDL_threadID owner_ = SDL_ThreadID();
    bool lowered_ = false;  // the maker's priority was set
    std::mutex mutex_;
    std::mutex faultsMutex_;           // apart from mutex_: ReadKept runs under it too
    std::vector<std::string> faults_;  // for the frame thread's log
    std::deque<std::string> asked_;
    std::map<int, Waiting> waiting_;       // channels started on a clip not made yet
    std::vector<const Chunk*> onChannel_;  // the clip each channel was last started on
    int allocated_ = 0;
    std::optional<BackgroundSteps> maker_;  // last: starts after everything it reads
};

}  // namespace

std::unique_ptr<AudioOutput> OpenMixerOutput(const ClipLibrary& clips, KeptClips kept,
                                             std::string& error) {
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        // Mono, as the clips are, and no format changes allowed: SDL converts to the
        // device, so the clips' own format holds and each is kept once.
        if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
            error = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
    }
    return std::make_unique<MixerOutput>(clips, std::move(kept));
}

}  // namespace engine::audio
