// The browser build formats the trace's floats with its own shortest form (its library
// lacks the call); it must write exactly the digits the desktop's std::to_chars writes.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/platform/web/ShortestFloat.h"

namespace {

std::string Desktop(float v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

void ExpectSame(float v) {
    ASSERT_EQ(engine::web::ShortestFloat(v), Desktop(v)) << "bits " << std::bit_cast<uint32_t>(v);
}

TEST(ShortestFloat, WritesWhatTheDesktopWritesForNotableValues) {
    const float values[] = {0.f,
                            -0.f,
                            1.f,
                            -1.f,
                            0.1f,
                            0.2f,
                            0.3f,
                            1.f / 3,
                            2.f / 3,
                            100.f,
                            1e7f,
                            1e10f,
                            123456789.f,
                            1e-4f,
                            1e-5f,
                            0.016666668f,
                            3.2f,
                            -3.2f,
                            16777216.f,
                            16777217.f,
                            9.999999e-5f,
                            1e38f,
                            3.4028235e38f,
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            1.17549421e-38f};
    for (float v : values) ExpectSame(v);
}

// Beside a power of two the interval that reads back is lopsided: the nearest decimal of
// a length may miss while its neighbour hits.
TEST(ShortestFloat, WritesWhatTheDesktopWritesBesidePowersOfTwo) {
    for (int e = -149; e <= 127; ++e) {
        const uint32_t bits = std::bit_cast<uint32_t>(std::ldexp(1.f, e));
        for (int d = -3; d <= 3; ++d) {
            const float v = std::bit_cast<float>(bits + static_cast<uint32_t>(d));
            if (std::isfinite(v) && v > 0) ExpectSame(v);
        }
    }
}

TEST(ShortestFloat, WritesWhatTheDesktopWritesForSpreadBitPatterns) {
    uint32_t x = 2463534242u;  // xorshift: every exponent and mantissa shape, repeatably
    for (int i = 0; i < 400'000; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        const float v = std::bit_cast<float>(x);
        if (std::isfinite(v)) ExpectSame(v);
    }
}

}  // namespace
