#pragma once
#include <cstdint>

namespace engine {

/// The one generator behind every random draw (xoshiro256**, seeded by splitmix64), with
/// its own range mapping so the same seed gives the same draws on every platform.
class Rng {
public:
    explicit Rng(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t Next();
    /// Uniform integer in [lo, hi], both ends included; lo when hi < lo.
    int Range(int lo, int hi);
    /// Uniform real in [lo, hi], both ends included.
    float Range(float lo, float hi);

private:
    uint64_t s_[4] = {};
};

/// The game's view of the generator.
namespace Random {
int Range(int lo, int hi);
float Range(float lo, float hi);
}  // namespace Random

}  // namespace engine
