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
    explicit MixerOutput(ClipLibrary& clips) {
        clips.SynthesiseAll();
        for (const std::string& name : clips.Names()) MakeChunk(name, clips.Samples(name));
    }

    ~MixerOutput() override {
        Mix_HaltChannel(-1);
        for (auto& [name, c] : chunks_) Mix_FreeChunk(c.chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Start(int channel, const std::string& clip, float volume, bool loop) override {
        auto it = chunks_.find(clip);
        if (it == chunks_.end()) return;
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
        std::vector<int16_t> pcm;  // interleaved stereo; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };

    void MakeChunk(const std::string& name, const std::vector<float>& mono) {
        if (mono.empty()) return;
        Chunk& c = chunks_[name];
        c.pcm.reserve(mono.size() * 2);
        for (float s : mono) {
            const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767));
            c.pcm.push_back(v);
            c.pcm.push_back(v);
        }
        c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()),
                                    static_cast<Uint32>(c.pcm.size() * sizeof(int16_t)));
    }

    std::map<std::string, Chunk> chunks_;
    int allocated_ = 0;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenMixerOutput(ClipLibrary& clips, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // No format changes allowed: SDL converts to the device, so the clips' own format holds.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<MixerOutput>(clips);
}

}  // namespace engine::audio
