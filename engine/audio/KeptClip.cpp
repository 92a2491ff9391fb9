#include "engine/audio/KeptClip.h"

#include "engine/core/Files.h"

namespace engine::audio {

namespace {

constexpr char kTag[4] = {'G', 'R', 'C', 'L'};

uint64_t Checksum(const void* data, size_t bytes) {
    uint64_t h = 14695981039346656037ull;
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// The header as it is written: tag, version, checksum, in the machine's byte order (the
// copy never leaves the machine that made it).
std::string Header(const void* samples, size_t bytes) {
    std::string h(kTag, sizeof kTag);
    const uint32_t version = KeptClip::kFormatVersion;
    const uint64_t sum = Checksum(samples, bytes);
    h.append(reinterpret_cast<const char*>(&version), sizeof version);
    h.append(reinterpret_cast<const char*>(&sum), sizeof sum);
    return h;
}

}  // namespace

std::string KeptClip::Bytes(const std::vector<int16_t>& pcm) {
    const size_t bytes = pcm.size() * sizeof(int16_t);
    std::string out = Header(pcm.data(), bytes);
    out.append(reinterpret_cast<const char*>(pcm.data()), bytes);
    return out;
}

bool KeptClip::Map(const std::filesystem::path& file, size_t samples, std::string& fault) {
    const size_t bytes = kHeaderBytes + samples * sizeof(int16_t);
    void* p = MapFileCopy(file, bytes, &fault);
    if (!p) return false;
    const char* at = static_cast<const char*>(p);
    if (Header(at + kHeaderBytes, bytes - kHeaderBytes) != std::string(at, kHeaderBytes)) {
        UnmapFileCopy(p, bytes);
        fault = "checksum or format version does not match";
        return false;
    }
    // The check read every page in; playing reads back only what it plays.
    DropFileCopyPages(p, bytes);
    map_ = p;
    bytes_ = bytes;
    return true;
}

void KeptClip::GiveBack() const {
    DropFileCopyPages(map_, bytes_);
}

KeptClip::~KeptClip() {
    UnmapFileCopy(map_, bytes_);
}

}  // namespace engine::audio
