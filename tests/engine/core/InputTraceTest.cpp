/*
 * Checks the text scripts that play key presses into the engine, the traced draws of seeded runs,
 * and the bounds of random ranges. Script texts first go through InputScript::Parse alone; then
 * one parsed script is given to a running engine and the keys are read back after each frame. The
 * seed check builds a fresh engine for each run, so that nothing but the seed differs, and
 * compares the traced events as text.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/Input.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

const std::string kFixtures = std::string(GRUMBO_TEST_FIXTURES) + "/core";

struct InputCase {
    const char* text;
    const char* error;  // "" when the file is valid
};

class InputFile : public ::testing::TestWithParam<InputCase> {};

TEST_P(InputFile, MalformedLinesAreNamedByNumber) {
    InputScript s;
    std::string error;
    bool ok = s.Parse(GetParam().text, "in.txt", error);
    // An empty expected error means that the text must parse; the parser's own message is printed
    // when the two disagree.
    EXPECT_EQ(ok, std::string(GetParam().error).empty()) << error;
    if (!ok) {
        EXPECT_EQ(error, GetParam().error);
    }
}

// Lines are counted from 1 and the good ones count too: 'abc' stands on the second line, so its
// message begins with in.txt:2.
INSTANTIATE_TEST_SUITE_P(
    Table, InputFile,
    ::testing::Values(InputCase{"# only a comment\n\n0.5 down Left  # walk\n1 up Left\n", ""},
                      InputCase{"0 tap button:PlayButton\n", ""},
                      InputCase{"0 down Left\nabc down Left\n", "in.txt:2: bad time 'abc'"},
                      InputCase{"-1 down Left\n", "in.txt:1: bad time '-1'"},
                      InputCase{"0 tap pad:Start\n0.5 down Back\n1 event focus-lost\n", ""},
                      InputCase{"1 press Left\n",
                                "in.txt:1: unknown action 'press' (down, up, tap or event)"},
                      InputCase{"1 event Left\n", "in.txt:1: unknown event 'Left'"},
                      InputCase{"1 tap pad:X\n", "in.txt:1: unknown key 'pad:X'"},
                      InputCase{"1 down Tab\n", "in.txt:1: unknown key 'Tab'"},
                      InputCase{"1 down\n",
                                "in.txt:1: expected 'TIME ACTION NAME', or 'seed N', "
                                "'scene N', 'level N', 'seconds S'"},
                      InputCase{"seed -3\n",
                                "in.txt:1: expected 'TIME ACTION NAME', or 'seed N', "
                                "'scene N', 'level N', 'seconds S'"},
                      InputCase{"1 down Left Right\n", "in.txt:1: expected 'TIME ACTION NAME'"},
                      InputCase{"1 down button:\n", "in.txt:1: unknown key 'button:'"}),
    [](const auto& info) { return testing_support::CaseName(info.param.text); });

TEST(InputFile, EventsApplyAtTheirFrameAndTapReleasesOnTheNext) {
    TestEngine e(kFixtures);
    InputScript s;
    std::string error;
    ASSERT_TRUE(s.Parse("0.05 tap Z\n0.1 down Left\n", "in", error));
    e->SetInputScript(s);
    std::vector<std::string> seen;
    for (int f = 0; f < 8; ++f) {
        e.Frames(1);
        seen.push_back(std::string(Keyboard::GetKey(Key::Z) ? "Z" : "-") +
                       (Keyboard::GetKeyDown(Key::Z) ? "!" : "") +
                       (Keyboard::GetKey(Key::Left) ? "L" : ""));
    }
    // 0.05 s comes out at index 3 and 0.1 s at index 6, which makes 60 frames a second. The tap
    // holds Z for index 3 alone, while Left stays down.
    EXPECT_EQ(seen, (std::vector<std::string>{"-", "-", "-", "Z!", "-", "-", "-L", "-L"}));
}

TEST(Trace, SameSeedSameBytesOtherSeedOtherDraws) {
    auto run = [](uint64_t seed) {
        TestEngine e(kFixtures, seed);
        e->LoadSceneNow(2);
        e.Frames(30);
        e->trace.Flush();
        std::string out;
        for (auto& ev : e.Events("dice")) out += ev.dump() + "\n";
        return out;
    };
    EXPECT_EQ(run(7), run(7));
    // Also guards the check above: with no dice events traced, both runs would give empty, equal
    // strings, and this line would fail.
    EXPECT_NE(run(7), run(8));
}

TEST(Random, RangesIncludeBothEnds) {
    Rng r(3);
    bool lo = false, hi = false;
    // Ten values and 2000 draws leave a chance of 0.9^2000 of missing a given end, and the fixed
    // seed repeats the same draws in each run.
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(0, 9);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 9);
        lo |= v == 0;
        hi |= v == 9;
        float f = r.Range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
    }
    EXPECT_TRUE(lo && hi);
    EXPECT_EQ(r.Range(4, 4), 4);
}

}  // namespace
