/*
 * Checks timed key input, seeded random draws and the command line at two levels: inside the test
 * process, and as whole program runs through RunGrumbo, which gives back an exit code and the
 * printed text. The tables pin exact messages or pieces of them, so a changed wording fails here.
 * Repeatability is checked at both levels by comparing trace text from runs with equal seeds.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/Cli.h"
#include "engine/core/Input.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::ReadFile;
using testing_support::RunGrumbo;
using testing_support::TempDir;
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
    EXPECT_EQ(ok, std::string(GetParam().error).empty()) << error;
    if (!ok) {
        EXPECT_EQ(error, GetParam().error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, InputFile,
    ::testing::Values(InputCase{"# only a comment\n\n0.5 down Left  # walk\n1 up Left\n", ""},
                      InputCase{"0 tap button:PlayButton\n", ""},
                      InputCase{"0 down Left\nabc down Left\n", "in.txt:2: bad time 'abc'"},
                      InputCase{"-1 down Left\n", "in.txt:1: bad time '-1'"},
                      InputCase{"1 press Left\n",
                                "in.txt:1: unknown action 'press' (down, up or tap)"},
                      InputCase{"1 down Space\n", "in.txt:1: unknown key 'Space'"},
                      InputCase{"1 down\n", "in.txt:1: expected 'TIME ACTION NAME'"},
                      InputCase{"1 down Left Right\n", "in.txt:1: expected 'TIME ACTION NAME'"},
                      InputCase{"1 down button:\n", "in.txt:1: unknown key 'button:'"}));

TEST(InputFile, EventsApplyAtTheirFrameAndTapReleasesOnTheNext) {
    TestEngine e(kFixtures);
    InputScript s;
    std::string error;
    // At 60 frames a second, 0.05 s is frame 3 and 0.1 s is frame 6. The tap holds Z for frame 3
    // alone, while 'down' keeps Left held to the end. In the strings below, '!' marks the frame in
    // which Z went down.
    ASSERT_TRUE(s.Parse("0.05 tap Z\n0.1 down Left\n", "in", error));
    e->SetInputScript(s);
    std::vector<std::string> seen;
    for (int f = 0; f < 8; ++f) {
        e.Frames(1);
        seen.push_back(std::string(Keyboard::GetKey(Key::Z) ? "Z" : "-") +
                       (Keyboard::GetKeyDown(Key::Z) ? "!" : "") +
                       (Keyboard::GetKey(Key::Left) ? "L" : ""));
    }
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
    // Two empty strings would be equal, so this check also proves that dice events were written at
    // all.
    EXPECT_NE(run(7), run(8));
}

TEST(Random, RangesIncludeBothEnds) {
    Rng r(3);
    bool lo = false, hi = false;
    // The seed is fixed, so the draws do not vary between test runs. With ten possible values and
    // 2000 draws, each end should turn up about 200 times. The integer and float overloads draw
    // from the same generator.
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

struct CliCase {
    const char* args;
    int code;
    const char* output;  // a piece of what it prints
};

class CommandLine : public ::testing::TestWithParam<CliCase> {};

TEST_P(CommandLine, BadFlagsAreOneLineAndExitTwo) {
    std::string out;
    EXPECT_EQ(RunGrumbo(GetParam().args, &out), GetParam().code) << out;
    EXPECT_NE(out.find(GetParam().output), std::string::npos) << out;
    // A bad flag must print one line and nothing more; the --help rows return 0 and may print as
    // many as they like.
    if (GetParam().code == 2) {
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLine,
    ::testing::Values(CliCase{"--help", 0, "--headless"}, CliCase{"--help", 0, "--data-dir DIR"},
                      CliCase{"--bogus", 2, "unknown flag '--bogus'"},
                      CliCase{"--headless --scene 9", 2, "bad value '9' for --scene"},
                      CliCase{"--headless --seconds -1", 2, "bad value '-1' for --seconds"},
                      CliCase{"--headless --seed x", 2, "bad value 'x' for --seed"},
                      CliCase{"--headless --trace", 2, "--trace needs a value FILE"}));

TEST(HeadlessRun, WritesItsSceneEventAndIsRepeatable) {
    TempDir dir;
    auto trace = [&](const std::string& name) {
        std::string path = (dir.path() / name).string();
        std::string out;
        // A fresh data folder each time: the title scene writes first-run preferences.
        int code = RunGrumbo("--headless --scene 0 --seconds 1 --seed 5 --data-dir " +
                                 (dir.path() / (name + ".data")).string() + " --trace " + path,
                             &out);
        EXPECT_EQ(code, 0) << out;
        return ReadFile(path);
    };
    std::string first = trace("a.jsonl");
    EXPECT_NE(first.find("{\"f\":0,\"ev\":\"scene\",\"n\":0}\n"), std::string::npos) << first;
    // The two runs differ only in their paths, so equality also shows that neither a path nor the
    // time of day gets into the trace.
    EXPECT_EQ(first, trace("b.jsonl"));
}

TEST(HeadlessRun, BadInputFileIsAnError) {
    TempDir dir;
    testing_support::WriteFile(dir.path() / "in.txt", "0 down Left\n1 jump Up\n");
    std::string out;
    EXPECT_NE(RunGrumbo("--headless --data-dir " + dir.path().string() + " --input " +
                            (dir.path() / "in.txt").string(),
                        &out),
              0);
    EXPECT_NE(out.find("in.txt:2: unknown action 'jump'"), std::string::npos) << out;
}

}  // namespace
