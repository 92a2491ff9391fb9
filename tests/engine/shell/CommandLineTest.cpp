#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "support/CaseName.h"
#include "support/TestEngine.h"

using testing_support::ReadFile;
using testing_support::RunGrumbo;
using testing_support::RunGrumboWithEnv;
using testing_support::TempDir;

namespace {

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
    if (GetParam().code == 2) {
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    }
}

TEST(CommandLineHelp, NamesEverySoundTheGameCanRender) {
    std::string out;
    ASSERT_EQ(RunGrumbo("--help", &out), 0);
    int sounds = 0;
    for (const auto& f :
         std::filesystem::directory_iterator(std::string(GRUMBO_DATA_DIR) + "/sounds")) {
        if (f.path().extension() != ".json") continue;
        ++sounds;
        EXPECT_NE(out.find(" " + f.path().stem().string()), std::string::npos) << f.path();
    }
    EXPECT_GT(sounds, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLine,
    ::testing::Values(CliCase{"--help", 0, "--headless"}, CliCase{"--help", 0, "--data-dir DIR"},
                      CliCase{"--help", 0, "Z or Space"}, CliCase{"--help", 0, "W A S D"},
                      CliCase{"--help", 0, "GRUMBO_ASSETS"}, CliCase{"--help", 0, "prefs.json"},
                      CliCase{"--bogus", 2, "unknown flag '--bogus'"},
                      CliCase{"--headless --scene 9", 2, "bad value '9' for --scene"},
                      CliCase{"--headless --seconds -1", 2, "bad value '-1' for --seconds"},
                      CliCase{"--headless --seed x", 2, "bad value 'x' for --seed"},
                      CliCase{"--headless --level 0", 2, "bad value '0' for --level"},
                      CliCase{"--help", 0, "--level N"},
                      CliCase{"--help", 0, "later games of the run start at level 1"},
                      CliCase{"--help", 0, "[ and ]"}, CliCase{"--help", 0, "- and = (or +)"},
                      CliCase{"--help", 0, "Ctrl+Q"}, CliCase{"--help", 0, "grumbopreparefall"},
                      CliCase{"--help", 0, "TIME ACTION NAME"}, CliCase{"--help", 0, "pad-added"},
                      CliCase{"--headless --trace", 2, "--trace needs a value FILE"}),
    [](const auto& info) {
        return testing_support::CaseName(std::string(info.param.args) + " " + info.param.output);
    });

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
    EXPECT_EQ(first, trace("b.jsonl"));
}

// Files the run cannot use end it with one line and a non-zero exit, not a truncated
// trace or an empty script.
TEST(HeadlessRun, UnusableTraceOrInputIsOneLineError) {
    TempDir dir;
    const std::string base = "--headless --seconds 1 --data-dir " + dir.path().string();
    struct Case {
        std::string args, message;
    } cases[] = {
        {" --trace /dev/full", "cannot write trace file '/dev/full'"},
        {" --input " + dir.path().string(), "is a folder"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(RunGrumbo(base + c.args, &out), 1) << c.args << ": " << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    }
}

// A copy of the game's data missing one file, or with one scene broken: the run is
// refused, naming the scene's file and the fault. The window shows its first scene before
// the others are read and checked; it still ends there, with the same message.
TEST(HeadlessRun, MissingSpriteOrClipStopsTheStart) {
    struct Case {
        const char* removed;
        const char* broken;  // a scene file made unreadable
        const char* message;
    } cases[] = {
        {"art/player.art", nullptr, "names no sprite \"player/"},
        {"sounds/addscore.json", nullptr, "names no sound clip \"addscore\""},
        {nullptr, "scenes/scene3.json", "scene3.json: "},
    };
    for (const char* run : {"--headless --seconds 1", "--scene 0 --seconds 1"})
        for (const Case& c : cases) {
            TempDir dir;
            const auto assets = dir.path() / "assets";
            std::filesystem::copy(GRUMBO_DATA_DIR, assets,
                                  std::filesystem::copy_options::recursive);
            if (c.removed) std::filesystem::remove(assets / c.removed);
            if (c.broken) testing_support::WriteFile(assets / c.broken, "{\"objects\": [");
            ::setenv("GRUMBO_ASSETS", assets.c_str(), 1);
            std::string out;
            const int code =
                RunGrumbo(std::string(run) + " --data-dir " + dir.path().string(), &out);
            ::unsetenv("GRUMBO_ASSETS");
            const std::string what = std::string(run) + ", " + (c.removed ? c.removed : c.broken);
            EXPECT_EQ(code, 1) << what << ": " << out;
            EXPECT_NE(out.find(c.message), std::string::npos) << what << ": " << out;
            EXPECT_NE(out.find(".json: "), std::string::npos) << out;  // the scene or template
            // One line of the game's own (a windowed run may also show a system library's).
            std::istringstream text(out);
            int lines = 0;
            for (std::string line; std::getline(text, line);)
                lines += line.rfind("grumbo: ", 0) == 0;
            EXPECT_EQ(lines, 1) << what << ": " << out;
        }
}

// A headless run of the title scene writes first-run preferences. Without --data-dir they
// go to a scratch folder that is gone afterwards, never to the player's own folder.
TEST(HeadlessRun, WithoutDataDirLeavesThePlayersFolderAlone) {
    TempDir home, tmp, out_dir;
    const std::string env = "HOME=" + home.path().string() +
                            " XDG_DATA_HOME=" + (home.path() / "share").string() +
                            " TMPDIR=" + tmp.path().string() + " ";
    const std::string trace = (out_dir.path() / "run.jsonl").string();
    std::string out;
    ASSERT_EQ(RunGrumboWithEnv(env, "--headless --scene 0 --seconds 1 --trace " + trace, &out), 0)
        << out;
    EXPECT_NE(ReadFile(trace).find("\"ev\":\"pref\""), std::string::npos);  // it did write
    EXPECT_TRUE(std::filesystem::is_empty(home.path()));  // no per-user folder made
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));   // the scratch folder is gone
}

// A bad input file is one line that names its line and quotes at most 80 characters of
// it; times never go back; a file over 16 MiB is refused before it is held.
TEST(HeadlessRun, BadInputFileIsAnError) {
    const std::string longKey(1 << 20, 'K');  // one line of a million characters
    const struct {
        std::string text;
        std::string line;
    } cases[] = {
        {"0 down Left\n1 jump Up\n", "in.txt:2: unknown action 'jump'"},
        {"0 down Left\n2 up Left\n1 down Z\n", "in.txt:3: time '1' is before the line above"},
        {"0 down " + longKey + "\n", "in.txt:1: unknown key '" + std::string(80, 'K') + "...'"},
        {std::string((16 << 20) + 1, '#'), "in.txt' is larger than 16 MiB"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        testing_support::WriteFile(dir.path() / "in.txt", c.text);
        std::string out;
        EXPECT_NE(RunGrumbo("--headless --data-dir " + dir.path().string() + " --input " +
                                (dir.path() / "in.txt").string(),
                            &out),
                  0);
        EXPECT_NE(out.find(c.line), std::string::npos) << out.substr(0, 300);
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out.substr(0, 300);
        EXPECT_LT(out.size(), 300u);
    }
}

// The back button on the menu quits: the run ends after that frame, not at its length.
TEST(HeadlessRun, AQuitEndsTheRunAfterItsFrame) {
    TempDir dir;
    // Enter a second later would start the game, if the run were still going.
    testing_support::WriteFile(dir.path() / "in.txt", "0.5 tap Back\n1.5 tap Return\n");
    const std::string trace = (dir.path() / "t.jsonl").string();
    std::string out;
    ASSERT_EQ(RunGrumbo("--headless --scene 0 --seconds 5 --data-dir " + dir.path().string() +
                            " --input " + (dir.path() / "in.txt").string() + " --trace " + trace,
                        &out),
              0)
        << out;
    const std::string text = ReadFile(trace);
    EXPECT_NE(text.find("{\"f\":30,\"ev\":\"quit\"}"), std::string::npos) << text;
    EXPECT_EQ(text.find("\"n\":1"), std::string::npos) << "no frame runs after the quit";
}

}  // namespace
