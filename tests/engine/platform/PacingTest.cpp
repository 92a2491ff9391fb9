/*
 * Checks two parts of the window layer: how many fixed game steps each display frame runs, and
 * what a pressed key means to the window or the game. The pacing tests feed a FramePacer made-up
 * frame lengths in seconds, so they need no real clock, and each pacer carries unspent time from
 * one call to the next. The key tests pass a key code and modifiers to MapWindowKey, with or
 * without a list of bound keys, and look at the kind and game key it returns. Both tables name
 * their cases through CaseName.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/platform/FramePacer.h"
#include "engine/platform/WindowKeys.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

// The two lists run in parallel: entry i of steps is the count expected for entry i of frames, so
// they must have the same length or the comparison fails.
struct PaceCase {
    const char* display;
    std::vector<double> frames;  // seconds between display frames
    std::vector<int> steps;      // steps run in each
};

class Pacing : public ::testing::TestWithParam<PaceCase> {};

TEST_P(Pacing, StepsPerDisplayFrame) {
    // One pacer serves the whole case, because a frame's count depends on the time left over from
    // the frames before it.
    FramePacer pacer;
    std::vector<int> steps;
    for (double s : GetParam().frames) steps.push_back(pacer.Steps(s));
    EXPECT_EQ(steps, GetParam().steps) << GetParam().display;
}

constexpr double k60 = 1.0 / 60;

// Between steps the window sleeps for what is left of the step, no more.
TEST(Pacing, KnowsHowLongUntilTheNextStep) {
    FramePacer pacer;
    EXPECT_DOUBLE_EQ(pacer.UntilNextStep(), 0);  // the first display frame runs one step
    EXPECT_EQ(pacer.Steps(0), 1);
    EXPECT_NEAR(pacer.UntilNextStep(), k60, 1e-12);
    EXPECT_EQ(pacer.Steps(0.010), 0);
    EXPECT_NEAR(pacer.UntilNextStep(), k60 - 0.010, 1e-12);
    // 10 ms and 8 ms make 18 ms, which pays for one step of about 16.67 ms and leaves 1.33 ms, so
    // the next step is about 15.33 ms away.
    EXPECT_EQ(pacer.Steps(0.008), 1);
    EXPECT_NEAR(pacer.UntilNextStep(), k60 - (0.018 - k60), 1e-12);
}

// In the jitter case the second frame is 0.4 ms short of a step and must still run one, or the
// picture would stutter at 60 Hz. A one-second stall is worth 60 steps but runs 4, and the next
// frame runs 1, so the rest is dropped and not caught up later. Time running backwards gives no
// step and leaves no debt: the normal frame after it still runs one.
INSTANTIATE_TEST_SUITE_P(
    Table, Pacing,
    ::testing::Values(
        PaceCase{"60 Hz with jitter",
                 {0.0001, k60 - 0.0004, k60 + 0.0004, k60 - 0.0003, k60},
                 {1, 1, 1, 1, 1}},
        PaceCase{"120 Hz", {0, 1.0 / 120, 1.0 / 120, 1.0 / 120, 1.0 / 120}, {1, 0, 1, 0, 1}},
        PaceCase{"180 Hz",
                 {0, 1.0 / 180, 1.0 / 180, 1.0 / 180, 1.0 / 180, 1.0 / 180, 1.0 / 180},
                 {1, 0, 0, 1, 0, 0, 1}},
        PaceCase{"30 Hz", {0, 1.0 / 30, 1.0 / 30}, {1, 2, 2}},
        PaceCase{"a stall of a second, then 60 Hz", {0, 1.0, k60, k60}, {1, 4, 1, 1}},
        PaceCase{"the clock going backwards", {0, -0.5, k60}, {1, 0, 1}}),
    [](const auto& info) { return testing_support::CaseName(info.param.display); });

// Ten seconds at any of these rates must give 600 steps, give or take one. Throwing away the
// leftover after each step would show here: at 144 Hz a step would then take three frames, giving
// 480.
TEST(Pacing, ALongRunKeepsTimeAtAnyRate) {
    for (double hz : {60.0, 75.0, 144.0, 50.0}) {
        FramePacer pacer;
        int steps = pacer.Steps(0) - 1;  // the first display frame's own step
        for (int i = 0; i < static_cast<int>(hz * 10); ++i) steps += pacer.Steps(1 / hz);
        EXPECT_NEAR(steps, 600, 1) << hz << " Hz";
    }
}

struct KeyCase {
    SDL_Keycode key;
    Uint16 mod;
    WindowKey::Kind kind;
    // Compared only when kind is Game; the other rows put Key::Count here as a filler.
    Key game;
};

class WindowKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(WindowKeys, AreTheGamesOrTheWindows) {
    const WindowKey k = MapWindowKey(GetParam().key, GetParam().mod);
    EXPECT_EQ(k.kind, GetParam().kind);
    if (k.kind == WindowKey::Kind::Game) {
        EXPECT_EQ(k.key, GetParam().game);
    }
}

TEST(WindowKeysBound, ABoundKeyMeansItsGameKeyButEscapeStaysEscape) {
    // Z is Key::Z by default, so binding it to Up shows that a binding wins, while the binding on
    // Escape must have no effect.
    const std::vector<BoundKey> bound = {
        {SDLK_j, Key::Left}, {SDLK_z, Key::Up}, {SDLK_ESCAPE, Key::Z}};
    EXPECT_EQ(MapWindowKey(SDLK_j, KMOD_NONE, bound).key, Key::Left);
    EXPECT_EQ(MapWindowKey(SDLK_z, KMOD_NONE, bound).key, Key::Up);       // before the default
    EXPECT_EQ(MapWindowKey(SDLK_LEFT, KMOD_NONE, bound).key, Key::Left);  // which still works
    EXPECT_EQ(MapWindowKey(SDLK_ESCAPE, KMOD_NONE, bound).key, Key::Escape);
}

using K = WindowKey::Kind;
// Several keys appear twice with different modifiers, since the modifier decides: Return is a game
// key alone but fullscreen with Alt, and Q quits only with Ctrl. Alt with Left stays a game key.
INSTANTIATE_TEST_SUITE_P(
    Table, WindowKeys,
    ::testing::Values(KeyCase{SDLK_F11, KMOD_NONE, K::Fullscreen, Key::Count},
                      KeyCase{SDLK_RETURN, KMOD_LALT, K::Fullscreen, Key::Count},
                      KeyCase{SDLK_KP_ENTER, KMOD_RALT, K::Fullscreen, Key::Count},
                      KeyCase{SDLK_RETURN, KMOD_NONE, K::Game, Key::Return},
                      KeyCase{SDLK_KP_ENTER, KMOD_SHIFT, K::Game, Key::Return},
                      KeyCase{SDLK_F3, KMOD_NONE, K::DebugBoxes, Key::Count},
                      KeyCase{SDLK_q, KMOD_LCTRL, K::Quit, Key::Count},
                      KeyCase{SDLK_q, KMOD_NONE, K::None, Key::Count},
                      KeyCase{SDLK_LEFT, KMOD_LALT, K::Game, Key::Left},
                      KeyCase{SDLK_z, KMOD_NONE, K::Game, Key::Z},
                      KeyCase{SDLK_SPACE, KMOD_NONE, K::Game, Key::Space},
                      KeyCase{SDLK_a, KMOD_NONE, K::Game, Key::Left},
                      KeyCase{SDLK_d, KMOD_NONE, K::Game, Key::Right},
                      KeyCase{SDLK_w, KMOD_NONE, K::Game, Key::Up},
                      KeyCase{SDLK_s, KMOD_NONE, K::Game, Key::Down},
                      KeyCase{SDLK_F10, KMOD_NONE, K::WholePixels, Key::Count},
                      KeyCase{SDLK_ESCAPE, KMOD_NONE, K::Game, Key::Escape},
                      KeyCase{SDLK_p, KMOD_NONE, K::Game, Key::P},
                      KeyCase{SDLK_AC_BACK, KMOD_NONE, K::Game, Key::Back},
                      KeyCase{SDLK_MINUS, KMOD_NONE, K::Game, Key::Minus},
                      KeyCase{SDLK_KP_MINUS, KMOD_NONE, K::Game, Key::Minus},
                      KeyCase{SDLK_EQUALS, KMOD_NONE, K::Game, Key::Plus},
                      KeyCase{SDLK_PLUS, KMOD_SHIFT, K::Game, Key::Plus},
                      KeyCase{SDLK_KP_PLUS, KMOD_NONE, K::Game, Key::Plus},
                      KeyCase{SDLK_LEFTBRACKET, KMOD_NONE, K::Game, Key::LeftBracket},
                      KeyCase{SDLK_RIGHTBRACKET, KMOD_NONE, K::Game, Key::RightBracket},
                      KeyCase{SDLK_x, KMOD_NONE, K::None, Key::Count}),
    [](const auto& info) {
        // The modifier goes into the name because test names must be unique within a suite, and
        // Return, keypad Enter and Q each have two rows.
        const Uint16 m = info.param.mod;
        const std::string mod = m == KMOD_LALT    ? "LeftAlt "
                                : m == KMOD_RALT  ? "RightAlt "
                                : m == KMOD_SHIFT ? "Shift "
                                : m == KMOD_LCTRL ? "LeftCtrl "
                                                  : "";
        return testing_support::CaseName(mod + SDL_GetKeyName(info.param.key));
    });

}  // namespace
