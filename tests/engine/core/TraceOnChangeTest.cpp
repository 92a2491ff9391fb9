/*
 * Checks that a change-only trace writer emits an event for the first frame and afterwards only
 * when some value differs from the last written set. One row of values is fed in per frame; the
 * frames expected to write are gathered alongside and then compared with the events in the trace.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TraceOnChange.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

const std::string kFixtures = std::string(GRUMBO_TEST_FIXTURES) + "/core";

TEST(TraceOnChange, WritesTheFirstFrameAndEachFrameWhoseValuesDifferFromTheLastWritten) {
    TestEngine e(kFixtures);
    engine::TraceOnChange<float, int, bool, std::string> report{"probe", {"x", "n", "on", "name"}};
    struct Step {
        float x;
        int n;
        bool on;
        const char* name;
        bool written;
    };
    // Each of the four values changes alone in one row, so a value left out of the comparison
    // would lose an event. Six of the eight rows write.
    const Step steps[] = {
        {0.5f, 1, false, "a", true},   // the first frame
        {0.5f, 1, false, "a", false},  // nothing changed
        {0.25f, 1, false, "a", true},
        {0.25f, 2, false, "a", true},
        {0.25f, 2, true, "a", true},
        {0.25f, 2, true, "b", true},
        {0.25f, 2, true, "b", false},
        {0.5f, 1, false, "a", true},  // back to the first values: they differ from the last
    };
    std::vector<int> writtenFrames;
    for (int f = 0; f < static_cast<int>(std::size(steps)); ++f) {
        e.Frames(1);
        const Step& s = steps[f];
        report.Write(s.x, s.n, s.on, s.name);
        if (s.written) writtenFrames.push_back(static_cast<int>(e->clock.frame()));
    }
    const auto events = e.Events("probe");
    ASSERT_EQ(events.size(), writtenFrames.size());
    for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i]["f"], writtenFrames[i]);
    // Each value in its own kind.
    const auto& last = events.back();
    EXPECT_TRUE(last["x"].is_number_float());
    // 0.5 is exact in binary, so the float compares equal without a tolerance.
    EXPECT_EQ(last["x"], 0.5);
    EXPECT_TRUE(last["n"].is_number_integer());
    EXPECT_EQ(last["n"], 1);
    EXPECT_EQ(last["on"], false);
    EXPECT_EQ(last["name"], "a");
}

}  // namespace
