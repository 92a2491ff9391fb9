#include <gtest/gtest.h>

#include "support/TestEngine.h"

using testing_support::ReadFile;
using testing_support::RunGrumbo;
using testing_support::TempDir;

namespace {

// A recorded game replays from its record alone (seed, scene and length included) to the
// same trace, byte for byte: keys and on-screen buttons both.
TEST(RecordedGame, ReplaysHeadlessToTheSameTrace) {
    for (const char* route : {"climb_right_then_spray.txt", "buttons_climb_right_then_spray.txt"}) {
        TempDir dir;
        const std::string d = dir.path().string();
        const std::string record = d + "/record.txt";
        std::string out;
        ASSERT_EQ(
            RunGrumbo("--headless --scene 1 --seed 7 --level 2 --seconds 12 --input " +
                          std::string(GRUMBO_TEST_FIXTURES) + "/qa/" + route + " --data-dir " + d +
                          "/a --trace " + d + "/a.jsonl --record " + record,
                      &out),
            0)
            << out;
        const std::string recorded = ReadFile(record);
        EXPECT_NE(recorded.find("\nseed 7\nscene 1\nlevel 2\n"), std::string::npos) << recorded;
        EXPECT_NE(recorded.find("\nseconds 12.0000\n"), std::string::npos) << recorded;
        ASSERT_EQ(RunGrumbo("--headless --input " + record + " --data-dir " + d + "/b --trace " +
                                d + "/b.jsonl",
                            &out),
                  0)
            << out;
        const std::string first = ReadFile(d + "/a.jsonl");
        EXPECT_GT(first.size(), 1000u) << route;  // the route played: spawns, shots, ...
        EXPECT_TRUE(first == ReadFile(d + "/b.jsonl")) << route;
    }
}

}  // namespace
