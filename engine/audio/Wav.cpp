/*
 * Builds the whole mono WAV file in memory, headers first and then the samples, and writes it to
 * disk in one call. Put lays down every number low byte first, as RIFF requires, whatever the
 * machine's own byte order.
 */
#include "engine/audio/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "engine/core/Files.h"

namespace engine::audio {

namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kBits = 16;
constexpr uint32_t kFmtBytes = 16;
constexpr uint32_t kHeaderBytes = 36;  // RIFF header and fmt chunk, after "RIFF" and its size
constexpr float kFullScale = 32767;

void Put(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& mono, int rate,
              std::string& error) {
    const auto dataBytes = static_cast<uint32_t>(mono.size() * (kBits / 8));
    std::string out = "RIFF";
    // Counts the bytes after this field: 100 samples make 200 data bytes, so 236 is stored and the
    // file is 244 bytes long.
    Put(out, kHeaderBytes + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, kFmtBytes, 4);
    Put(out, kPcm, 2);
    Put(out, 1, 2);  // channels
    Put(out, static_cast<uint32_t>(rate), 4);
    Put(out, static_cast<uint32_t>(rate) * (kBits / 8), 4);  // bytes a second
    Put(out, kBits / 8, 2);                                  // bytes a frame
    Put(out, kBits, 2);
    out += "data";
    Put(out, dataBytes, 4);
    for (float s : mono) {
        // Clamping comes before scaling so the result fits 16 bits: 1.5 becomes 32767, and -1
        // becomes -32767.
        const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * kFullScale));
        Put(out, static_cast<uint16_t>(v), 2);
    }
    std::ofstream file(PathFromUtf8(path), std::ios::binary);
    if (!file || !file.write(out.data(), static_cast<std::streamsize>(out.size()))) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace engine::audio
