#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::audio {

/// A rendered clip kept between runs: a 16-byte header (the format's tag and version, an
/// FNV-1a checksum of the samples) and the clip's 16-bit mono samples.
class KeptClip {
public:
    /// Bumped whenever the layout changes: a copy of another version is made afresh.
    static constexpr uint32_t kFormatVersion = 1;
    static constexpr size_t kHeaderBytes = 16;

    /// The bytes of a kept copy of `pcm`.
    static std::string Bytes(const std::vector<int16_t>& pcm);
    /// Maps the copy at `file` when it is a regular file holding `samples` samples of this
    /// format whose checksum matches. Else the clip is to be made afresh: false, with
    /// `fault` saying why (empty when there is no such file). Never waits on a file that is
    /// not a regular one (a FIFO, a device). Mapped privately, so the file being replaced
    /// later leaves this run's copy as it was.
    bool Map(const std::filesystem::path& file, size_t samples, std::string& fault);

    KeptClip() = default;
    ~KeptClip();
    KeptClip(const KeptClip&) = delete;
    KeptClip& operator=(const KeptClip&) = delete;

    /// The mapped samples and their size in bytes; null before a successful Map().
    void* samples() const { return map_ ? static_cast<char*>(map_) + kHeaderBytes : nullptr; }
    size_t sampleBytes() const { return map_ ? bytes_ - kHeaderBytes : 0; }
    /// Gives the mapping's pages back (no channel plays it now); playing it again reads
    /// them in from the file again.
    void GiveBack() const;

private:
    void* map_ = nullptr;
    size_t bytes_ = 0;
};

}  // namespace engine::audio
