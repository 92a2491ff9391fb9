#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/ClipLibrary.h"

namespace engine::audio {

namespace {

constexpr int kChannelBlock = 16;  // channels are allocated in blocks as players appear

int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

class MixerOutput : public AudioOutput {
public:
    explicit MixerOutput(const ClipLibrary& clips) {
        // Every entry exists before the tasks start, so each task fills only its own.
        for (const std::string& name : clips.Names()) chunks_[name];
        clips.RenderAll([this](const std::string& name, std::vector<float> mono) {
            MakeChunk(chunks_.at(name), mono);
        });
        for (auto& [name, c] : chunks_)
            if (!c.pcm.empty())
                c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()),
                                            static_cast<Uint32>(c.pcm.size() * sizeof(int16_t)));
    }

    ~MixerOutput() override {
        Mix_HaltChannel(-1);
        for (auto& [name, c] : chunks_)
            if (c.chunk) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Start(int channel, const std::string& clip, float volume, bool loop) override {
        auto it = chunks_.find(clip);
        if (it == chunks_.end() || !it->second.chunk) return;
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
        std::vector<int16_t> pcm;    // the clip itself, mono as the mixer plays it
        Mix_Chunk* chunk = nullptr;  // points into pcm
    };

    static void MakeChunk(Chunk& c, const std::vector<float>& mono) {
        c.pcm.reserve(mono.size());
        for (float s : mono)
            c.pcm.push_back(static_cast<int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767)));
    }

    std::map<std::string, Chunk> chunks_;
    int allocated_ = 0;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenMixerOutput(const ClipLibrary& clips, std::string& error) {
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
    return std::make_unique<MixerOutput>(clips);
}

}  // namespace engine::audio
