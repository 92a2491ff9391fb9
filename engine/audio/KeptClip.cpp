#include "engine/audio/KeptClip.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
    fault.clear();
    const size_t bytes = kHeaderBytes + samples * sizeof(int16_t);
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for good.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno != ENOENT) fault = std::strerror(errno);
        return false;
    }
    struct stat st {};
    void* p = MAP_FAILED;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        fault = "not a regular file";
    else if (static_cast<size_t>(st.st_size) != bytes)
        fault = "wrong length";
    else
        p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (p == MAP_FAILED) {
        if (fault.empty()) fault = std::strerror(errno);
        return false;
    }
    const char* at = static_cast<const char*>(p);
    if (Header(at + kHeaderBytes, bytes - kHeaderBytes) != std::string(at, kHeaderBytes)) {
        ::munmap(p, bytes);
        fault = "checksum or format version does not match";
        return false;
    }
    // The check read every page in; playing reads back only what it plays.
    ::madvise(p, bytes, MADV_DONTNEED);
    map_ = p;
    bytes_ = bytes;
    return true;
}

void KeptClip::GiveBack() const {
    if (map_) ::madvise(map_, bytes_, MADV_DONTNEED);
}

KeptClip::~KeptClip() {
    if (map_) ::munmap(map_, bytes_);
}

}  // namespace engine::audio
