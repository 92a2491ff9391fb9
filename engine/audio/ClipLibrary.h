#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/SoundDesc.h"

namespace engine::audio {

/// The game's sound clips: one description per file, data/sounds/NAME.json, the clip
/// called NAME. Descriptions are read and checked at start-up; samples are synthesised
/// the first time they are asked for and then kept.
class ClipLibrary {
public:
    /// Reads `assets`/sounds/*.json; throws DataError naming the file and the fault.
    void Load(const std::filesystem::path& assets);

    bool Has(const std::string& name) const { return clips_.contains(name); }
    /// Length in seconds (0 for an unknown name), known without synthesising.
    double Seconds(const std::string& name) const;
    /// The clip's mono samples at kSampleRate; synthesised on first use. `name` must exist.
    const std::vector<float>& Samples(const std::string& name);
    std::vector<std::string> Names() const;
    /// Synthesises every clip not made yet, one task per clip on its own thread (the
    /// descriptions are independent), so start-up waits only for the longest.
    void SynthesiseAll();

private:
    struct Entry {
        SoundDesc desc;
        size_t count = 0;
        std::vector<float> samples;  // empty until first asked for
        bool made = false;
    };
    std::map<std::string, Entry> clips_;
};

}  // namespace engine::audio
