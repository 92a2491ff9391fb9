/*
 * Produces the random stream: a seed is spread over four state words, and each draw steps that
 * state once and maps the result to a range. The free functions at the end draw from the engine's
 * shared generator, so the order of calls across the game is part of what a seed reproduces.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
    // The counter is advanced through the reference, so successive calls in Seed give different
    // words.
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Rng::Seed(uint64_t seed) {
    for (auto& s : s_) s = SplitMix(seed);
}

uint64_t Rng::Next() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int Rng::Range(int lo, int hi) {
    // An empty or single-value range returns without drawing, leaving the stream where it was.
    if (hi <= lo) return lo;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t v;
    do v = Next();
    while (v >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(v % span));
}

float Rng::Range(float lo, float hi) {
    // 24 random bits over 2^24 - 1 steps reach both ends exactly.
    const double u = static_cast<double>(Next() >> 40) / static_cast<double>((1u << 24) - 1);
    return static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
}

int Random::Range(int lo, int hi) {
    return Engine::Get().random.Range(lo, hi);
}
float Random::Range(float lo, float hi) {
    return Engine::Get().random.Range(lo, hi);
}

}  // namespace engine
