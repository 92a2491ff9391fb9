#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/DesktopDevice.h"
#include "engine/shell/InputRecorder.h"
#include "support/TestEngine.h"

using testing_support::ReadFile;
using testing_support::RunGrumbo;
using testing_support::TempDir;
using testing_support::TestEngine;
using testing_support::WriteFile;

namespace {

// What a frame's input shows: each held key and each device event, by its file name.
std::string InputState(const engine::Input& input) {
    std::string out;
    for (int k = 0; k < static_cast<int>(engine::Key::Count); ++k)
        if (input.Held(static_cast<engine::Key>(k)))
            out += std::string(engine::KeyName(static_cast<engine::Key>(k))) + " ";
    for (int ev = 0; ev < static_cast<int>(engine::AppEvent::Count); ++ev)
        if (input.Happened(static_cast<engine::AppEvent>(ev)))
            out += std::string(engine::AppEventName(static_cast<engine::AppEvent>(ev))) + " ";
    return out;
}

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

// Without --level the record names no level (--level refuses 0), and it still replays.
TEST(RecordedGame, NamesTheLevelOnlyWhenOneWasGiven) {
    TempDir dir;
    const std::string d = dir.path().string();
    std::string out;
    ASSERT_EQ(RunGrumbo("--headless --bot --scene 1 --seconds 2 --data-dir " + d + "/a --record " +
                            d + "/r.txt",
                        &out),
              0)
        << out;
    const std::string recorded = ReadFile(d + "/r.txt");
    EXPECT_EQ(recorded.find("level"), std::string::npos) << recorded;
    EXPECT_EQ(RunGrumbo("--headless --input " + d + "/r.txt --data-dir " + d + "/b", &out), 0)
        << out;
}

// A write that fails (here the file size limit, as a full disk would) stops the recording
// at once with one line, and the record keeps its whole lines: it replays.
TEST(RecordedGame, AFailedWriteStopsTheRecordingAndLeavesAFileThatReplays) {
    TempDir dir;
    const std::string d = dir.path().string();
    const std::string record = d + "/r.txt";
    // 1024 bytes at most per file written (bash counts ulimit -f in KiB); past the limit a
    // write fails instead of raising SIGXFSZ.
    const std::string game = std::string(GRUMBO_BINARY) +
                             " --headless --bot --scene 0 --seed 1 --seconds 60 --data-dir " + d +
                             "/a --record " + record + " >" + d + "/out.txt 2>&1";
    const int status = std::system(("bash -c \"trap '' XFSZ; ulimit -f 1; " + game + "\"").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::string out = ReadFile(d + "/out.txt");
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_NE(out.find("recording stopped"), std::string::npos) << out;
    const std::string recorded = ReadFile(record);
    ASSERT_FALSE(recorded.empty());
    EXPECT_LE(recorded.size(), 1024u);
    EXPECT_EQ(recorded.back(), '\n') << recorded;
    EXPECT_EQ(
        RunGrumbo("--headless --input " + record + " --seconds 1 --data-dir " + d + "/b", &out), 0)
        << out;
}

// The device's events (focus, the app's background, a pad plugged in and pulled) are
// recorded at their frames with the pad's keys, and replay to the same trace: the focus
// loss pauses the game, the pad's Start resumes it, the pulled pad lets go of its A.
TEST(RecordedGame, DeviceEventsAndThePadReplayToTheSameTrace) {
    TempDir dir;
    const std::string d = dir.path().string();
    WriteFile(d + "/route.txt",
              "0.5 event pad-added\n1.0 down pad:Right\n1.5 up pad:Right\n2.0 down pad:Left\n"
              "2.4 up pad:Left\n3.0 event focus-lost\n3.5 event focus-gained\n"
              "4.0 tap pad:Start\n4.5 down pad:A\n5.0 event pad-removed\n"
              "5.5 event background\n6.0 event foreground\n6.5 tap pad:B\n");
    std::string out;
    ASSERT_EQ(RunGrumbo("--headless --scene 1 --seed 5 --seconds 8 --input " + d +
                            "/route.txt --data-dir " + d + "/a --trace " + d +
                            "/a.jsonl --record " + d + "/record.txt",
                        &out),
              0)
        << out;
    const std::string recorded = ReadFile(d + "/record.txt");
    for (const char* line :
         {"\n0.5000 event pad-added\n", "\n1.0000 down pad:Right\n", "\n2.4000 up pad:Left\n",
          "\n3.0000 event focus-lost\n", "\n3.5000 event focus-gained\n",
          "\n4.0000 down pad:Start\n", "\n5.0000 event pad-removed\n5.0000 up pad:A\n",
          "\n5.5000 event background\n", "\n6.0000 event foreground\n"})
        EXPECT_NE(recorded.find(line), std::string::npos) << line << " in:\n" << recorded;
    ASSERT_EQ(RunGrumbo("--headless --input " + d + "/record.txt --data-dir " + d + "/b --trace " +
                            d + "/b.jsonl",
                        &out),
              0)
        << out;
    const std::string first = ReadFile(d + "/a.jsonl");
    EXPECT_NE(first.find(R"("ev":"pause","why":"focus")"), std::string::npos);
    EXPECT_NE(first.find(R"("ev":"pause","why":"background")"), std::string::npos);
    EXPECT_TRUE(first == ReadFile(d + "/b.jsonl"));
}

// A pad as the window meets it (SDL's virtual joystick through the desktop device): its
// buttons, d-pad and stick, a focus loss and the pad pulled out are recorded, and the
// record, read back, gives every frame the same input.
TEST(RecordedGame, APadThroughTheDeviceIsRecordedAndReadsBackFrameByFrame) {
    TestEngine e;
    TempDir dir;
    const std::string record = (dir.path() / "record.txt").string();
    engine::InputRecorder recorder(*e, record, engine::CliOptions{});
    engine::DesktopDevice device;
    std::vector<std::string> live;
    auto frame = [&] {
        SDL_PumpEvents();
        for (SDL_Event ev; SDL_PollEvent(&ev);) device.Handle(ev, e->input);
        e.Frames(1);
        live.push_back(InputState(e->input));
    };

    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    frame();
    auto set = [&](auto change) {
        change();
        SDL_JoystickUpdate();
        frame();
        frame();
    };
    set([&] { SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED); });
    set([&] { SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768); });
    set([&] { SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_PRESSED); });
    set([&] { SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED); });
    set([&] { SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 0); });
    set([&] { SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED); });
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    frame();
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    frame();
    frame();
    recorder.Finish(e->clock.frame());

    const std::string text = ReadFile(record);
    for (const char* line : {" event pad-added\n", " down pad:A\n", " down pad:Left\n",
                             " down pad:Up\n", " up pad:A\n", " up pad:Left\n", " down pad:Start\n",
                             " event focus-lost\n", " event pad-removed\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in:\n" << text;
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(text, record, error)) << error;
    engine::Input replay;
    std::vector<std::string> replayed;
    const uint64_t first = e->clock.frame() - live.size() + 1;
    for (uint64_t f = first; f <= e->clock.frame(); ++f) {
        replay.BeginFrame();
        script.Apply(f, replay);
        replayed.push_back(InputState(replay));
    }
    EXPECT_EQ(replayed, live);
    EXPECT_EQ(live.back(), "") << "the pulled pad let go of its d-pad and Start";
}

}  // namespace
