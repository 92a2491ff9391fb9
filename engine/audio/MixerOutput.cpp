#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/KeptClip.h"
#include "engine/core/BackgroundSteps.h"

namespace engine::audio {

namespace {

constexpr int kChannelBlock = 16;  // channels are allocated in blocks as players appear

int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

// While it lives, the process's stderr goes nowhere: the sound drivers under SDL (ALSA's
// library above all) write pages of their own when no device answers, and the game says
// it in one line of its own instead.
class QuietStderr {
public:
    QuietStderr() : saved_(dup(STDERR_FILENO)) {
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

// Clips are made beside the frames (BackgroundSteps: a thread, or one clip a frame in the
// browser), one after another, so the first frame waits for none of them and only one
// clip's float samples exist at a time. A clip played before the maker reached it is made
// at once by the caller (or waited for, while the thread is making it).
class MixerOutput : public AudioOutput {
public:
    MixerOutput(const ClipLibrary& clips, KeptClips kept) : clips_(clips), kept_(std::move(kept)) {
        for (const std::string& name : clips.Names()) chunks_[name];  // fixed from now on
        next_ = chunks_.begin();
        maker_.emplace([this] {
            if (next_ == chunks_.end()) return false;
            Make(next_->first, next_->second);
            ++next_;
            return true;
        });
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
        Make(clip, it->second);
        if (!it->second.chunk) return;
        if (channel >= allocated_) allocated_ = Mix_AllocateChannels(channel + kChannelBlock);
        Mix_Volume(channel, MixVolume(volume));
        Mix_PlayChannel(channel, it->second.chunk, loop ? -1 : 0);
    }

    void Stop(int channel) override {
        if (channel < allocated_) Mix_HaltChannel(channel);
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
        std::once_flag made;
        // The clip itself, 16-bit mono as the mixer plays it: a kept copy mapped from
        // the data folder (its pages are read in as it plays), or samples made this run.
        KeptClip kept;
        std::vector<int16_t> pcm;
        Mix_Chunk* chunk = nullptr;  // points into one of them; null for an empty clip
    };

    void Make(const std::string& name, Chunk& c) {
        std::call_once(c.made, [&] {
            const std::filesystem::path file = kept_.folder.empty()
                                                   ? std::filesystem::path()
                                                   : kept_.folder / clips_.KeptName(name);
            if (ReadKept(file, clips_.SampleCountOf(name), c)) {
                c.chunk = Mix_QuickLoad_RAW(static_cast<Uint8*>(c.kept.samples()),
                                            static_cast<Uint32>(c.kept.sampleBytes()));
                return;
            }
            const std::vector<float> mono = clips_.Render(name);
            c.pcm.reserve(mono.size());
            for (float s : mono)
                c.pcm.push_back(
                    static_cast<int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767)));
            if (c.pcm.empty()) return;
            const size_t bytes = c.pcm.size() * sizeof(int16_t);
            if (!file.empty()) kept_.keep(file, KeptClip::Bytes(c.pcm));
            c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()),
                                        static_cast<Uint32>(bytes));
        });
    }

    // A kept copy that is there but unusable is reported once: it is made afresh and
    // written over.
    bool ReadKept(const std::filesystem::path& file, size_t samples, Chunk& c) {
        if (file.empty() || samples == 0) return false;
        std::string fault;
        if (c.kept.Map(file, samples, fault)) return true;
        if (!fault.empty()) {
            std::lock_guard lock(faultsMutex_);
            faults_.push_back("kept sound clip " + file.string() + ": " + fault + "; made afresh");
        }
        return false;
    }

    const ClipLibrary& clips_;
    const KeptClips kept_;
    std::map<std::string, Chunk> chunks_;
    std::mutex faultsMutex_;
    std::vector<std::string> faults_;              // for the frame thread's log
    std::map<std::string, Chunk>::iterator next_;  // the maker's next clip
    std::optional<BackgroundSteps> maker_;         // last: starts after everything it reads
    int allocated_ = 0;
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
