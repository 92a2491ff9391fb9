#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A drawn frame in memory: RGBA8 rows from the top.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgba;  // 0xRRGGBBAA
    uint32_t At(int x, int y) const { return rgba[static_cast<size_t>(y) * width + x]; }
};

/// Writes `p` as an 8-bit RGBA PNG; false with `error` set on failure.
bool WritePng(const std::string& path, const Pixels& p, std::string& error);
/// Reads a PNG of any colour type into RGBA8; false with `error` set on failure.
bool ReadPng(const std::string& path, Pixels& out, std::string& error);

}  // namespace engine
