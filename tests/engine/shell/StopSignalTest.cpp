#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/ClipLibrary.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempDir;

struct SignalCase {
    const char* run;  // the game's arguments besides the data folder
    const char* signal;
    int number;
};

class StopSignal : public ::testing::TestWithParam<SignalCase> {};

// A stop signal ends the run at its next frame with the stores and the trace written,
// headless or in a window. Every kept clip is a FIFO here: the window's clip maker once blocked on
// one for good, and the signal then did nothing. The process gets 5 s to end (it needs a frame).
TEST_P(StopSignal, EndsTheRunWithTheStoresWritten) {
    const SignalCase& c = GetParam();
    TempDir dir;
    engine::audio::ClipLibrary clips;
    clips.Load(GRUMBO_DATA_DIR);
    fs::create_directories(dir.path() / "clips");
    for (const std::string& name : clips.Names())
        ASSERT_EQ(::mkfifo((dir.path() / "clips" / clips.KeptName(name)).c_str(), 0600), 0);
    const fs::path trace = dir.path() / "t.jsonl";
    const std::string script =
        "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy GRUMBO_WINDOW=288x512 " +
        std::string(GRUMBO_BINARY) + " " + c.run + " --data-dir " + dir.path().string() +
        " --trace " + trace.string() + " >/dev/null 2>&1 & p=$!; sleep 1.5; kill -" + c.signal +
        " $p; for i in $(seq 100); do kill -0 $p 2>/dev/null || break; sleep 0.05; done; "
        "if kill -0 $p 2>/dev/null; then kill -KILL $p; wait $p; exit 99; fi; wait $p";
    const int status = std::system(("bash -c '" + script + "'").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 99) << "still running 5 s after the signal";
    EXPECT_EQ(WEXITSTATUS(status), 128 + c.number);
    EXPECT_NE(ReadFile(dir.path() / "prefs.json").find("\"sound\""), std::string::npos)
        << "the preferences were written";
    const std::string text = ReadFile(trace);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << "the trace ends with a whole event";
}

INSTANTIATE_TEST_SUITE_P(
    HeadlessOrWindowed, StopSignal,
    ::testing::Values(SignalCase{"--headless --bot --scene 1 --seconds 36000", "TERM", SIGTERM},
                      SignalCase{"--headless --bot --scene 1 --seconds 36000", "INT", SIGINT},
                      SignalCase{"--scene 1", "TERM", SIGTERM},
                      SignalCase{"--scene 1", "INT", SIGINT}));

}  // namespace
