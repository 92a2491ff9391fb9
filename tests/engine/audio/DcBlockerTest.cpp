#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/DcBlocker.h"
#include "engine/audio/SoundDesc.h"

namespace {

using engine::audio::BlockDc;
using engine::audio::kSampleRate;

// One second of a 220 Hz square that is high a quarter of each period: its mean is -0.5.
std::vector<float> NarrowSquare() {
    std::vector<float> s(kSampleRate);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = std::fmod(i * 220.0 / kSampleRate, 1.0) < 0.25 ? 1.f : -1.f;
    return s;
}

double Mean(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += s[i];
    return sum / double(to - from);
}

TEST(DcBlocker, TakesTheOffsetOutAndKeepsTheWave) {
    std::vector<float> s = NarrowSquare();
    BlockDc(s, false);
    EXPECT_LT(std::fabs(Mean(s, kSampleRate / 4, s.size())), 0.01);
    // Still a square of the same height: a rise of 2 at every edge.
    EXPECT_NEAR(s[201] - s[200], 2, 0.05);
}

TEST(DcBlocker, ALoopStartsFromItsOwnEndAndSilenceStaysSilent) {
    std::vector<float> looped = NarrowSquare();
    BlockDc(looped, true);
    // Settled from the first sample on: no offset to wear off at the join.
    EXPECT_LT(std::fabs(Mean(looped, 0, kSampleRate / 20)), 0.02);
    std::vector<float> quiet(kSampleRate, 0.f);
    for (size_t i = 0; i < 1000; ++i) quiet[i] = -0.4f;
    BlockDc(quiet, false);
    EXPECT_NE(quiet[1100], 0);             // the filter's tail ...
    EXPECT_EQ(quiet[kSampleRate / 2], 0);  // ... ends in true silence
}

}  // namespace
