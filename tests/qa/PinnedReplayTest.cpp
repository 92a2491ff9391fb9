/*
 * Replays each run listed in a text file through the game, hashes the trace it writes and compares
 * that with the digest on the run's line. Each run gets its own temporary directory for data and
 * trace, so none starts from another's saved data.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/TestEngine.h"

using testing_support::ReadFile;
using testing_support::RunGrumbo;
using testing_support::TempDir;

namespace {

const std::string kPins = std::string(GRUMBO_TEST_FIXTURES) + "/../qa/pinned_replays.txt";

std::string Fnv1a64(const std::string& bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    // Unsigned bytes keep values from 0x80 up from being sign-extended into the high bits of h;
    // the product wraps modulo 2^64.
    for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
    char hex[17];
    // Zero padding matters because digests are compared as text: 0x1f gives 000000000000001f.
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

// Every pinned run still writes the trace its digest was taken from. A failure means the
// change moved trace bytes: if that is meant, tools/pin_replays.py NAME refreshes it.
TEST(PinnedReplay, TracesMatchTheirDigests) {
    std::ifstream pins(kPins);
    ASSERT_TRUE(pins) << kPins;
    int runs = 0;
    for (std::string line; std::getline(pins, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name, scene, seconds, seed, route, digest;
        // A line with fewer than six words ends the whole test; words past the sixth are ignored.
        ASSERT_TRUE(words >> name >> scene >> seconds >> seed >> route >> digest) << line;
        TempDir dir;
        const std::string d = dir.path().string();
        std::string how = " --bot";
        if (route != "bot") {
            how = " --input ";
            how += GRUMBO_TEST_FIXTURES;
            how += "/qa/" + route + ".txt";
        }
        std::string out;
        ASSERT_EQ(
            RunGrumbo("--headless --scene " + scene + " --seconds " + seconds + " --seed " + seed +
                          how + " --data-dir " + d + "/data --trace " + d + "/trace.jsonl",
                      &out),
            0)
            << name << ": " << out;
        // A mismatch doesn't stop the loop, so one pass reports every moved trace.
        EXPECT_EQ(Fnv1a64(ReadFile(d + "/trace.jsonl")), digest)
            << name << ": the trace moved; if meant, run tools/pin_replays.py " << name;
        ++runs;
    }
    // Without this, a list of only empty and # lines would pass.
    EXPECT_GE(runs, 1) << "no pinned runs in " << kPins;
}

}  // namespace
