#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/StaticState.h"
#include "engine/gfx/Art.h"
#include "engine/gfx/Png.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowPlace.h"
#include "engine/shell/Runner.h"
#include "support/ScopedEnv.h"
#include "support/TestEngine.h"
#include "support/WindowedRun.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::TestEngine;

// The desktop window's own settings on SDL's dummy video driver, which makes windows and
// software renderers without a screen: one 1024 x 768 display, windows that move and
// resize when told (it sends no "moved" event of its own, so the tests send it), and no
// window manager to read an icon back from.

namespace {

// The environment of one windowed run on the dummy drivers; `size` sets GRUMBO_WINDOW
// (nullptr: unset, so the window's place is restored and kept).
class DummyVideo {
public:
    explicit DummyVideo(const char* size = nullptr) {
        Set("SDL_VIDEODRIVER", "dummy");
        Set("SDL_AUDIODRIVER", "dummy");
        Set("GRUMBO_WINDOW", size);
    }
    DummyVideo(const DummyVideo&) = delete;
    DummyVideo& operator=(const DummyVideo&) = delete;

private:
    void Set(const char* name, const char* value) { env_.Set(name, value); }
    testing_support::ScopedEnv env_;
};

SDL_Rect Place(const Window& w) {
    SDL_Rect g{0, 0, 0, 0};
    SDL_GetWindowPosition(w.window(), &g.x, &g.y);
    SDL_GetWindowSize(w.window(), &g.w, &g.h);
    return g;
}

std::vector<int> Kept(const Prefs& p) {
    std::vector<int> out;
    for (const char* key : {"windowX", "windowY", "windowWidth", "windowHeight"})
        out.push_back(p.HasKey(key) ? p.GetInt(key) : -1);
    return out;
}

std::vector<int> Values(SDL_Rect g) {
    return {g.x, g.y, g.w, g.h};
}

TEST(WindowPlace, KeepsWhereTheWindowIsAndPutsItBackInTheNextWindow) {
    DummyVideo video;
    TestEngine e{GRUMBO_DATA_DIR, 1, false};
    {
        Window w;  // the largest whole multiple of the grid that fits, centred
        WindowPlace place(w, e->prefs);
        EXPECT_FALSE(place.Restore()) << "nothing is kept yet";
        place.Keep();
        EXPECT_EQ(Kept(e->prefs), (std::vector<int>{368, 128, 288, 512}));
        SDL_SetWindowPosition(w.window(), 100, 40);
        SDL_SetWindowSize(w.window(), 432, 768);
        place.Keep();
        EXPECT_EQ(Kept(e->prefs), (std::vector<int>{100, 40, 432, 768}));
        w.ToggleFullscreen();
        place.Keep();
        EXPECT_EQ(Kept(e->prefs), (std::vector<int>{100, 40, 432, 768}))
            << "fullscreen keeps the place the window had";
        w.ToggleFullscreen();
    }
    Window next;
    WindowPlace place(next, e->prefs);
    EXPECT_TRUE(place.Restore());
    EXPECT_EQ(Values(Place(next)), (std::vector<int>{100, 40, 432, 768}));
}

struct BadPlace {
    const char* why;
    SDL_Rect kept;
};
void PrintTo(const BadPlace& b, std::ostream* os) {
    *os << b.why;
}

class WindowPlaceRefused : public ::testing::TestWithParam<BadPlace> {};

TEST_P(WindowPlaceRefused, AndTheWindowStaysWhereItStarted) {
    DummyVideo video;
    TestEngine e{GRUMBO_DATA_DIR, 1, false};
    const SDL_Rect k = GetParam().kept;
    for (auto [key, value] :
         {std::pair{"windowX", k.x}, {"windowY", k.y}, {"windowWidth", k.w}, {"windowHeight", k.h}})
        e->prefs.SetInt(key, value);
    Window w;
    EXPECT_FALSE(WindowPlace(w, e->prefs).Restore());
    EXPECT_EQ(Values(Place(w)), (std::vector<int>{368, 128, 288, 512}));
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowPlaceRefused,
                         ::testing::Values(BadPlace{"OffEveryScreen", {5000, 40, 432, 768}},
                                           BadPlace{"SmallerThanTheArtGrid", {100, 40, 100, 200}}),
                         [](const auto& info) { return std::string(info.param.why); });

// The icon is the art's sprite, pixel for pixel, and it is not empty.
TEST(WindowIcon, IsMadeOfTheShippedSpriteWithItsPixels) {
    ArtLibrary art;
    art.Load(GRUMBO_DATA_DIR);
    const ArtImage* icon = art.Find(kWindowIcon);
    ASSERT_NE(icon, nullptr) << "the art has no " << kWindowIcon;
    auto surface = IconSurface(*icon);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    ASSERT_EQ(surface->w, icon->width);
    ASSERT_EQ(surface->h, icon->height);
    EXPECT_GE(icon->width, 16);
    int opaque = 0, same = 0;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) {
            uint8_t r, g, b, a;
            const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
            SDL_GetRGBA(reinterpret_cast<const uint32_t*>(row)[x], surface->format, &r, &g, &b, &a);
            const uint32_t want = icon->Pixel(x, y);
            same += ((uint32_t(r) << 24) | (uint32_t(g) << 16) | (uint32_t(b) << 8) | a) == want;
            opaque += a == 255;
        }
    EXPECT_EQ(same, surface->w * surface->h);
    EXPECT_GT(opaque, surface->w * surface->h / 4) << "the icon shows the ape";
}

// The windowed game itself, run in this process for two seconds of frames while `script`
// pushes window events.
struct WindowedRun {
    std::vector<nlohmann::json> trace;
    Pixels shot;
    nlohmann::json prefs;
};

WindowedRun RunTheGame(
    const std::filesystem::path& data,
    const testing_support::FrameScript& script = testing_support::FrameScript()) {
    StaticState::ResetAll();
    CliOptions cli;
    cli.scene = 0;
    cli.seconds = 2;
    cli.secondsGiven = true;
    cli.trace = (data / "trace.jsonl").string();
    cli.screenshot = (data / "shot.png").string();
    cli.dataDir = data.string();
    const int code = testing_support::RunWindowedByFrames(cli, script);
    EXPECT_EQ(code, 0);
    WindowedRun run;
    std::istringstream trace(testing_support::ReadFile(cli.trace));
    for (std::string line; std::getline(trace, line);)
        run.trace.push_back(nlohmann::json::parse(line));
    std::string error;
    EXPECT_TRUE(ReadPng(cli.screenshot, run.shot, error)) << error;
    run.prefs = nlohmann::json::parse(testing_support::ReadFile(data / "prefs.json"));
    return run;
}

// A script that pushes the window event `windowEvent` 12 frames into the run.
testing_support::FrameScript Push(Uint8 windowEvent) {
    testing_support::FrameScript s(12);
    s.Do([windowEvent] {
        SDL_Event ev{};
        ev.type = SDL_WINDOWEVENT;
        ev.window.event = windowEvent;
        SDL_PushEvent(&ev);
    });
    return s;
}

// A script that presses `key` for 6 frames, 12 frames into the run.
testing_support::FrameScript PressKey(SDL_Keycode key) {
    testing_support::FrameScript s(12);
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        s.Do([type, key] {
             SDL_Event ev{};
             ev.type = type;
             ev.key.keysym.sym = key;
             SDL_PushEvent(&ev);
         }).Wait(6);
    }
    return s;
}

// The frames in which the game wrote `key`.
std::vector<uint64_t> Written(const WindowedRun& run, const std::string& key) {
    std::vector<uint64_t> out;
    for (auto& ev : run.trace)
        if (ev["ev"] == "pref" && ev["key"] == key) out.push_back(ev["f"]);
    return out;
}

TEST(WindowedGame, KeepsItsPlaceWhenTheWindowMovesAndStartsThereNextTime) {
    DummyVideo video;
    TempDir dir;
    // A first start, centred; a move is kept at once, not only when the window closes.
    const WindowedRun first = RunTheGame(dir.path(), Push(SDL_WINDOWEVENT_MOVED));
    const std::vector<uint64_t> at = Written(first, "windowX");
    ASSERT_EQ(at.size(), 1u);
    EXPECT_LT(at[0], 100u) << "written when the window moved, within the run of 120 frames";
    EXPECT_EQ(first.prefs["windowX"], 368);
    EXPECT_EQ(first.shot.width, 288);

    // A place kept elsewhere: the next start opens there, and closing keeps it as it was.
    nlohmann::json prefs = first.prefs;
    prefs["windowX"] = 40;
    prefs["windowY"] = 30;
    prefs["windowWidth"] = 432;
    prefs["windowHeight"] = 768;
    testing_support::WriteFile(dir.path() / "prefs.json", prefs.dump());
    const WindowedRun second = RunTheGame(dir.path());
    EXPECT_EQ(second.shot.width, 432);
    EXPECT_EQ(second.shot.height, 768);
    EXPECT_TRUE(Written(second, "windowX").empty());
    EXPECT_EQ(second.prefs["windowX"], 40);
    EXPECT_EQ(second.prefs["windowY"], 30);
}

// F10 turns whole-pixel scaling off and on, and the choice is kept. In a 300 x 560 window
// the field is drawn at twice the art (288 x 512, from row 24) with whole pixels and
// stretched to 300 x 533 (from row 13) without; rows 13 to 23 tell which.
TEST(WindowedGame, F10TogglesWholePixelsAndTheGameKeepsTheChoice) {
    DummyVideo video("300x560");
    TempDir dir;
    auto barAt18 = [](const WindowedRun& run) { return (run.shot.At(150, 18) | 0xff) == 0xff; };
    const WindowedRun whole = RunTheGame(dir.path());
    EXPECT_TRUE(barAt18(whole)) << "on by default";
    EXPECT_FALSE(whole.prefs.contains("wholePixels"));

    const WindowedRun off = RunTheGame(dir.path(), PressKey(SDLK_F10));
    EXPECT_FALSE(barAt18(off));
    EXPECT_EQ(off.prefs["wholePixels"], 0);

    const WindowedRun kept = RunTheGame(dir.path());
    EXPECT_FALSE(barAt18(kept)) << "the next start reads the choice";
    const WindowedRun on = RunTheGame(dir.path(), PressKey(SDLK_F10));
    EXPECT_TRUE(barAt18(on));
    EXPECT_EQ(on.prefs["wholePixels"], 1);
    EXPECT_FALSE(on.prefs.contains("windowX")) << "a size from GRUMBO_WINDOW is not kept";
}

}  // namespace
