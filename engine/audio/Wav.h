#pragma once
#include <string>
#include <vector>

namespace engine::audio {

/// Writes mono samples (-1..1, clamped) as a 16-bit PCM WAV file at `rate` samples a
/// second; false with `error` set when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<float>& mono, int rate,
              std::string& error);

}  // namespace engine::audio
