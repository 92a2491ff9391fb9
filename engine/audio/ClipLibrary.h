#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/SoundDesc.h"

namespace engine::audio {

/// The game's sound clips: one description per file, data/sounds/NAME.json, the clip
/// called NAME. Descriptions are read and checked at start-up; samples are synthesised
/// when asked for and not kept here, so whoever plays them keeps them once, in its own form.
class ClipLibrary {
public:
    /// Reads `assets`/sounds/*.json; throws DataError naming the file and the fault.
    void Load(const std::filesystem::path& assets);
    /// The same, but each description is read when its clip is first asked about, and
    /// the rest by LoadRest() (the window's fast start). Until then the library is not for
    /// other threads.
    void Open(const std::filesystem::path& assets);
    /// Reads every description not read yet; throws DataError as Load does.
    void LoadRest();

    bool Has(const std::string& name) const {
        return clips_.contains(name) || unread_.contains(name);
    }
    /// Length in seconds (0 for an unknown name), known without synthesising.
    double Seconds(const std::string& name) const;
    /// The clip's length in samples, known without synthesising. `name` must exist.
    size_t SampleCountOf(const std::string& name) const { return At(name).count; }
    /// The clip's mono samples at kSampleRate. `name` must exist.
    std::vector<float> Render(const std::string& name) const;
    std::vector<std::string> Names() const;
    /// A file name for the clip's kept copy (KeptClip), "NAME.KEY.clip", where KEY is a hash
    /// of its description and the synthesiser's version. `name` must exist.
    std::string KeptName(const std::string& name) const;

private:
    struct Entry {
        SoundDesc desc;
        size_t count = 0;
        uint64_t key = 0;  // hash of the description and kSynthVersion
    };
    const Entry& At(const std::string& name) const;
    void Read(std::string name) const;  // a copy: the name leaves `unread_`

    // Filled as descriptions are read.
    mutable std::map<std::string, Entry> clips_;
    mutable std::map<std::string, std::filesystem::path> unread_;
};

}  // namespace engine::audio
