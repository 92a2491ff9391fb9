#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

class ClipLibrary;

/// Where the AudioSystem's channels sound. One channel per audio player; starting a
/// channel that is sounding replaces what it plays.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Start(int channel, const std::string& clip, float volume, bool loop) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    /// Called once a frame: a turn for work the output does beside the frames.
    virtual void Idle() {}
    /// Log lines that the output's clip maker wrote since the last call (a kept clip it
    /// could not use); the frame thread logs them.
    virtual std::vector<std::string> TakeFaults() { return {}; }
};

/// Headless runs: the same calls, no device.
class SilentOutput : public AudioOutput {
public:
    void Start(int, const std::string&, float, bool) override {}
    void Stop(int) override {}
    void SetVolume(int, float) override {}
};

/// Where rendered clips are kept between runs: `folder` holds them, and `keep` writes one
/// (off the frame thread). An empty folder keeps nothing.
struct KeptClips {
    std::filesystem::path folder;
    std::function<void(const std::filesystem::path&, std::string bytes)> keep;
};

/// The sound device through SDL_mixer. A clip is made when first played: read from `kept`
/// when a whole copy (its checksum and format checked) of this description and synthesiser
/// is there, else synthesised on a thread of the output's own and kept, its channel starting
/// once it is made; so no frame waits for the synthesis, and only the clips that play take
/// memory, each once, as 16-bit mono. `clips` must outlive the output. nullptr, with `error`
/// set, when no device can be opened.
std::unique_ptr<AudioOutput> OpenMixerOutput(const ClipLibrary& clips, KeptClips kept,
                                             std::string& error);

}  // namespace engine::audio
