#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/core/StaticState.h"
#include "engine/gfx/Png.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/Window.h"
#include "engine/shell/Runner.h"
#include "support/IgnoreLeaks.h"
#include "support/ScopedEnv.h"
#include "support/TestEngine.h"
#include "support/WindowedRun.h"

extern char** environ;

using namespace engine;
using testing_support::RunGrumbo;
using testing_support::TempDir;

namespace {

// An X server of our own on a display number it picks itself, for the length of a test.
class Xvfb {
public:
    Xvfb() {
        const char* path = FindXvfb();
        if (!path) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {path,          "-displayfd", fd.c_str(), "-screen", "0",
                              "1280x800x24", "-nolisten",  "tcp",      nullptr};
        if (posix_spawn(&pid_, path, nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
            pid_ = -1;
        close(fds[1]);
        // The server writes its display number once it accepts clients; EOF means it died.
        std::string number;
        char c;
        while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~Xvfb() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    static const char* FindXvfb() {
        for (const char* p : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
            if (access(p, X_OK) == 0) return p;
        return nullptr;
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

using testing_support::FrameScript;
using testing_support::IgnoreLeaks;

// Window events begin this many frames into a run (0.3 s of game time), once its scene
// has settled.
constexpr uint64_t kSettled = 18;

// Environment for one run of the real game in a window on `display`.
class WindowEnv {
public:
    WindowEnv(const std::string& display, const char* size, const char* assets = nullptr) {
        Set("DISPLAY", display.c_str());
        if (assets) Set("GRUMBO_ASSETS", assets);
        Set("SDL_VIDEODRIVER", "x11");
        Set("GRUMBO_WINDOW", size);
#ifdef __SANITIZE_ADDRESS__
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string options = std::string(asan ? asan : "") + ":detect_leaks=0";
        Set("ASAN_OPTIONS", options.c_str());
#endif
    }

private:
    void Set(const char* name, const char* value) {
        env_.Set(name, value);
    }
    testing_support::ScopedEnv env_;
};

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!Xvfb::FindXvfb())
            GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it)";
        ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    }
    // Runs the game windowed for a second and reads its screenshot back.
    Pixels RunForASecond(const char* windowSize, const std::string& seconds = "1") {
        WindowEnv env(x.display(), windowSize);
        const std::string png = (dir.path() / "window.png").string();
        std::string out;
        const int code = RunGrumbo("--scene 0 --seconds " + seconds + " --screenshot " + png +
                                       " --data-dir " + dir.path().string(),
                                   &out);
        EXPECT_EQ(code, 0) << out;
        Pixels p;
        std::string error;
        EXPECT_TRUE(ReadPng(png, p, error)) << error;
        return p;
    }

    Xvfb x;
    TempDir dir;
};

// The title has panels for wide windows; in bars too narrow for them the scene's sky goes
// on beside the field, in whole art columns (only a last sliver of a pixel stays black),
// and the ground ends at the field's edges.
TEST_F(RealWindow, ShowsThePlayFieldLetterboxedAtTheWindowSize) {
    const Pixels p = RunForASecond("400x500");
    ASSERT_EQ(p.width, 400);
    ASSERT_EQ(p.height, 500);
    const Letterbox box = Letterbox::Fit(400, 500);  // 281 x 500 at x = 59
    ASSERT_EQ(box.h, 500);
    ASSERT_GT(box.x, 40);
    std::set<uint32_t> inside;
    int blackBar = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const bool bar = x < box.x || x >= box.x + box.w;
            if (bar)
                blackBar += (p.At(x, y) | 0xff) == 0x000000ff;
            else
                inside.insert(p.At(x, y));
        }
    EXPECT_LE(blackBar, 2 * p.height) << "the bars show the scene, not black";
    EXPECT_GT(inside.size(), 8u) << "the field shows the scene";
    const uint32_t sky = p.At(box.x, 250) | 0xff;
    EXPECT_NE(sky, 0x000000ffu);
    EXPECT_EQ(p.At(box.x - 3, 250) | 0xff, sky);
    // The ground row: the title's ground is exactly as wide as the field.
    const int ground = p.height - 5;
    for (int x : {box.x, box.x + box.w - 1}) EXPECT_NE(p.At(x, ground) | 0xff, sky) << x;
    for (int x : {box.x - 2, box.x + box.w + 1}) EXPECT_EQ(p.At(x, ground) | 0xff, sky) << x;
}

TEST_F(RealWindow, StartsAtAWholeMultipleOfTheGridThatFitsTheScreen) {
    // 1280 x 800: the tallest whole multiple of 144 x 256 that fits with room for a frame is 2.
    const Pixels p = RunForASecond(nullptr);
    EXPECT_EQ(p.width, 288);
    EXPECT_EQ(p.height, 512);
    EXPECT_GT(std::set<uint32_t>(p.rgba.begin(), p.rgba.end()).size(), 8u);
}

TEST_F(RealWindow, RunOfNoFramesEndsAtOnceWithTheSceneAsBuilt) {
    const Pixels p = RunForASecond("288x512", "0");
    EXPECT_EQ(p.width, 288);
    EXPECT_GT(std::set<uint32_t>(p.rgba.begin(), p.rgba.end()).size(), 8u);
}

// Fullscreen covers the whole screen, and toggling again gives the window its size back.
TEST_F(RealWindow, FullscreenTogglesOnAndOff) {
    WindowEnv env(x.display(), "288x512");
    [[maybe_unused]] IgnoreLeaks ignore;
    Window w;
    // The size once the server has answered: `want`, or what it is after two seconds.
    auto sizeBecomes = [&w](std::pair<int, int> want) {
        std::pair<int, int> got;
        for (int i = 0; i < 200 && got != want; ++i) {
            SDL_PumpEvents();
            SDL_GetRendererOutputSize(w.renderer(), &got.first, &got.second);
            if (got != want) SDL_Delay(10);
        }
        return got;
    };
    EXPECT_EQ(sizeBecomes({288, 512}), std::pair(288, 512));
    w.ToggleFullscreen();
    EXPECT_TRUE(SDL_GetWindowFlags(w.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_EQ(sizeBecomes({1280, 800}), std::pair(1280, 800));
    w.ToggleFullscreen();
    EXPECT_FALSE(SDL_GetWindowFlags(w.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_EQ(sizeBecomes({288, 512}), std::pair(288, 512));
}

// Pointer events from another thread while the real game runs in this process: they
// go through the letterbox, the pointer router and the input step to the scene's buttons.
class WindowPointers : public RealWindow {
protected:
    // Runs the look-see test scene for three seconds of frames while `script` pushes
    // events, and returns the texts the held-buttons label showed.
    std::vector<std::string> HeldLabels(const FrameScript& script) {
        const std::string assets = std::string(GRUMBO_TEST_FIXTURES) + "/looksee";
        WindowEnv env(x.display(), "400x500", assets.c_str());
        [[maybe_unused]] IgnoreLeaks ignore;
        StaticState::ResetAll();
        CliOptions cli;
        cli.seconds = 3;
        cli.secondsGiven = true;
        cli.trace = (dir.path() / "trace.jsonl").string();
        cli.dataDir = dir.path().string();
        const int code = testing_support::RunWindowedByFrames(cli, script);
        EXPECT_EQ(code, 0);
        std::vector<std::string> labels;
        std::istringstream trace(testing_support::ReadFile(cli.trace));
        for (std::string line; std::getline(trace, line);) {
            const auto ev = nlohmann::json::parse(line);
            if (ev["ev"] == "label" && ev["name"] == "HeldLabel") labels.push_back(ev["text"]);
        }
        return labels;
    }
    // Window pixel of a play-field point in the 400 x 500 window (field 281 x 500 at x 59).
    static SDL_FPoint Pixel(Vec2 field) {
        const Letterbox box = Letterbox::Fit(400, 500);
        return {box.x + (field.x + 2.25f) / 4.5f * box.w, (4 - field.y) / 8 * box.h};
    }
    static void Mouse(Uint32 type, Vec2 field) {
        SDL_Event ev{};
        ev.type = type;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.x = static_cast<int>(Pixel(field).x);
        ev.button.y = static_cast<int>(Pixel(field).y);
        SDL_PushEvent(&ev);
    }
    static void Finger(Uint32 type, SDL_FingerID id, Vec2 field) {
        SDL_Event ev{};
        ev.type = type;
        ev.tfinger.fingerId = id;
        ev.tfinger.x = Pixel(field).x / 400;
        ev.tfinger.y = Pixel(field).y / 500;
        SDL_PushEvent(&ev);
    }
    static constexpr Vec2 kLeft{-1.2f, -3.35f}, kRight{1.2f, -3.35f};
};

TEST_F(WindowPointers, MouseClickHoldsAButtonUntilReleased) {
    const auto labels = HeldLabels(FrameScript(kSettled)
                                       .Do([] { Mouse(SDL_MOUSEBUTTONDOWN, kLeft); })
                                       .Wait(24)
                                       .Do([] { Mouse(SDL_MOUSEBUTTONUP, kLeft); })
                                       .Wait(12)
                                       .Do([] {
                                           Mouse(SDL_MOUSEBUTTONDOWN, {0, 0});
                                       }));  // on no button
    EXPECT_EQ(labels, (std::vector<std::string>{"HELD: LEFT", "HELD: NONE"}));
}

TEST_F(WindowPointers, TwoFingersHoldTwoButtons) {
    const auto labels = HeldLabels(FrameScript(kSettled)
                                       .Do([] { Finger(SDL_FINGERDOWN, 1, kLeft); })
                                       .Wait(18)
                                       .Do([] { Finger(SDL_FINGERDOWN, 2, kRight); })
                                       .Wait(18)
                                       .Do([] { Finger(SDL_FINGERUP, 1, kLeft); })
                                       .Wait(18)
                                       .Do([] { Finger(SDL_FINGERUP, 2, kRight); }));
    EXPECT_EQ(labels, (std::vector<std::string>{"HELD: LEFT", "HELD: LEFT + RIGHT", "HELD: RIGHT",
                                                "HELD: NONE"}));
}

// The menus in the real window: mouse clicks and keys pushed from another thread go through
// the window's loop to the buttons, and the last frame is read back.
class WindowMenus : public RealWindow {
protected:
    struct Run {
        std::vector<nlohmann::json> events;  // the "ui" and "pause" events
        Pixels shot;
    };
    Run Play(int scene, const FrameScript& script) {
        WindowEnv env(x.display(), "288x512");
        [[maybe_unused]] IgnoreLeaks ignore;
        StaticState::ResetAll();
        CliOptions cli;
        cli.scene = scene;
        cli.seconds = 5;
        cli.secondsGiven = true;
        cli.trace = (dir.path() / "trace.jsonl").string();
        cli.screenshot = (dir.path() / "menus.png").string();
        cli.dataDir = dir.path().string();
        const int code = testing_support::RunWindowedByFrames(cli, script);
        EXPECT_EQ(code, 0);
        Run run;
        std::istringstream trace(testing_support::ReadFile(cli.trace));
        for (std::string line; std::getline(trace, line);) {
            auto ev = nlohmann::json::parse(line);
            if (ev["ev"] == "ui" || ev["ev"] == "pause") run.events.push_back(ev);
        }
        std::string error;
        EXPECT_TRUE(ReadPng(cli.screenshot, run.shot, error)) << error;
        return run;
    }
    // The 288 x 512 window shows the field at two window pixels an art pixel. A click and
    // a key press are held for 9 frames and followed by 9 more.
    static void Click(FrameScript& s, Vec2 field) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            s.Do([type, field] {
                 SDL_Event ev{};
                 ev.type = type;
                 ev.button.button = SDL_BUTTON_LEFT;
                 ev.button.x = static_cast<int>((field.x + 2.25f) / 4.5f * 288);
                 ev.button.y = static_cast<int>((4 - field.y) / 8 * 512);
                 SDL_PushEvent(&ev);
             }).Wait(9);
        }
    }
    static void Press(FrameScript& s, SDL_Keycode key) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            s.Do([type, key] {
                 SDL_Event ev{};
                 ev.type = type;
                 ev.key.keysym.sym = key;
                 SDL_PushEvent(&ev);
             }).Wait(9);
        }
    }
    // The key that shows an open panel's focus, 24 frames after the panel opened.
    static void ShowFocus(FrameScript& s) {
        s.Wait(24);
        Press(s, SDLK_DOWN);
    }
    static uint32_t At(const Pixels& p, Vec2 field) {
        return p.At(static_cast<int>((field.x + 2.25f) / 4.5f * p.width),
                    static_cast<int>((4 - field.y) / 8 * p.height));
    }
    static bool Shows(const Pixels& p, uint32_t rgb) {
        for (uint32_t c : p.rgba)
            if (c >> 8 == rgb) return true;
        return false;
    }
    static std::vector<std::string> What(const Run& run) {
        std::vector<std::string> out;
        for (auto& ev : run.events)
            out.push_back(ev["ev"] == "ui" ? std::string(ev["what"])
                                           : "pause:" + std::string(ev["why"]));
        return out;
    }
    static constexpr uint32_t kBoard = 0x1c2a48;  // inside a panel
    static constexpr uint32_t kFocus = 0xfff27a;  // the focus ring
};

TEST_F(WindowMenus, TheMenuSharesAndOpensTheOtherGamesWithTheFocusShown) {
    FrameScript s(kSettled);
    Click(s, {0, -0.75f});  // share
    Click(s, {0, -1.3f});   // more games
    ShowFocus(s);
    const Run run = Play(0, s);
    EXPECT_EQ(What(run), (std::vector<std::string>{"OnAndroidTextSharingClick"}));
    EXPECT_EQ(At(run.shot, {0, 1.3f}) >> 8, kBoard) << "the panel of other games is open";
    EXPECT_TRUE(Shows(run.shot, kFocus));
}

TEST_F(WindowMenus, TheLevelPausesByButtonAndKeyAndResumesByButton) {
    FrameScript s(kSettled);
    Click(s, {0, 2.9f});    // the pause button
    Click(s, {0, 1.1f});    // resume
    Press(s, SDLK_ESCAPE);  // pauses again
    ShowFocus(s);
    const Run run = Play(1, s);
    EXPECT_EQ(What(run),
              (std::vector<std::string>{"pause:button", "ShowPausePanel", "StopShowPanel",
                                        "pause:key", "ShowPausePanel"}));
    EXPECT_EQ(At(run.shot, {-1.45f, 0.45f}) >> 8, kBoard) << "the pause panel shows";
    EXPECT_TRUE(Shows(run.shot, kFocus));
}

// A key bound in the settings' keys panel is kept in the preferences ...
TEST_F(WindowMenus, TheKeysPanelBindsTheNextKeyPressed) {
    FrameScript s(kSettled);
    Click(s, {-0.7f, -1.85f});  // settings
    Click(s, {0, -2.2f});       // keys
    Click(s, {0, 0.95f});       // the row of "left" waits for a key
    Press(s, SDLK_j);
    Play(0, s);
    const auto prefs = nlohmann::json::parse(testing_support::ReadFile(dir.path() / "prefs.json"));
    EXPECT_EQ(prefs.value("keyLeft", 0), SDLK_j);
}

// ... and then does what the default key does: J walks the player left.
TEST_F(WindowMenus, ABoundKeyWalksThePlayer) {
    testing_support::WriteFile(dir.path() / "prefs.json",
                               "{\"keyLeft\": " + std::to_string(SDLK_j) + "}");
    const auto key = [](Uint32 type) {
        return [type] {
            SDL_Event ev{};
            ev.type = type;
            ev.key.keysym.sym = SDLK_j;
            SDL_PushEvent(&ev);
        };
    };
    FrameScript s(kSettled);
    s.Do(key(SDL_KEYDOWN)).Wait(48).Do(key(SDL_KEYUP)).Wait(9);
    Play(1, s);
    float leftmost = 0;
    std::istringstream trace(testing_support::ReadFile(dir.path() / "trace.jsonl"));
    for (std::string line; std::getline(trace, line);)
        if (const auto ev = nlohmann::json::parse(line); ev["ev"] == "player")
            leftmost = std::min(leftmost, ev["x"].get<float>());
    EXPECT_LT(leftmost, -0.3f);
}

}  // namespace
