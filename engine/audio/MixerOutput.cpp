#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/ClipLibrary.h"

namespace engine::audio {

namespace {

constexpr int kChannelBlock = 16;  // channels are allocated in blocks as players appear

int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

// Clips are made on a thread of its own, one after another, so the first frame waits for
// none of them and only one clip's float samples exist at a time. A clip played before
// the thread reached it is made at once by the caller (or waited for, while the thread
// is making it).
class MixerOutput : public AudioOutput {
public:
    MixerOutput(const ClipLibrary& clips, KeptClips kept) : clips_(clips), kept_(std::move(kept)) {
        for (const std::string& name : clips.Names()) chunks_[name];  // fixed from now on
        maker_ = std::thread([this] {
            for (auto& [name, c] : chunks_) {
                if (stopping_) return;
                Make(name, c);
            }
        });
    }

    ~MixerOutput() override {
        stopping_ = true;
        maker_.join();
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

private:
    struct Chunk {
        std::once_flag made;
        std::vector<int16_t> pcm;    // the clip itself, mono as the mixer plays it
        Mix_Chunk* chunk = nullptr;  // points into pcm; null for an empty clip
    };

    void Make(const std::string& name, Chunk& c) {
        std::call_once(c.made, [&] {
            const std::filesystem::path file = kept_.folder.empty()
                                                   ? std::filesystem::path()
                                                   : kept_.folder / clips_.KeptName(name);
            if (!ReadKept(file, name, c.pcm)) {
                const std::vector<float> mono = clips_.Render(name);
                c.pcm.reserve(mono.size());
                for (float s : mono)
                    c.pcm.push_back(
                        static_cast<int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767)));
                if (!file.empty() && !c.pcm.empty())
                    kept_.keep(file, std::string(reinterpret_cast<const char*>(c.pcm.data()),
                                                 c.pcm.size() * sizeof(int16_t)));
            }
            if (c.pcm.empty()) return;
            c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()),
                                        static_cast<Uint32>(c.pcm.size() * sizeof(int16_t)));
        });
    }

    // A kept copy counts only when it has the clip's exact length.
    bool ReadKept(const std::filesystem::path& file, const std::string& name,
                  std::vector<int16_t>& pcm) const {
        if (file.empty()) return false;
        std::ifstream in(file, std::ios::binary);
        const size_t samples = clips_.SampleCountOf(name);
        pcm.resize(samples);
        const auto bytes = static_cast<std::streamsize>(samples * sizeof(int16_t));
        if (in && in.read(reinterpret_cast<char*>(pcm.data()), bytes) && in.peek() == EOF)
            return true;
        pcm.clear();
        return false;
    }

    const ClipLibrary& clips_;
    const KeptClips kept_;
    std::map<std::string, Chunk> chunks_;
    std::atomic<bool> stopping_ = false;
    std::thread maker_;
    int allocated_ = 0;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenMixerOutput(const ClipLibrary& clips, KeptClips kept,
                                             std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Mono, as the clips are, and no format changes allowed: SDL converts to the device, so
    // the clips' own format holds and each is kept once.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<MixerOutput>(clips, std::move(kept));
}

}  // namespace engine::audio
