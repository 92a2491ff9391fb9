#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/gfx/Png.h"
#include "support/TestEngine.h"

// Screenshots of the game as a player sees it, at three screen shapes, compared with small
// expected images (the frame shrunk four times, so one pixel is about one art pixel): the
// outlined HUD, the ape's flash on a hit, CLEAR! with the cabinet sides on a wide screen,
// the title with the same sides, a first-game hint, the tally's captions and the mark of
// what killed the player. After a deliberate change of the look, GRUMBO_UPDATE_LOOKS=1
// writes the images anew; look at them before committing. The board is the calm one (no enemies),
// so the scripted wins happen and the pictures stay put when enemies change.

namespace {

using engine::Pixels;
using testing_support::RunGrumbo;
using testing_support::TempDir;

constexpr int kShrink = 4;
constexpr int kMostChannelDifference = 6;

struct Look {
    const char* name;
    const char* scene;
    const char* screen;
    const char* input;  // nullptr: no input
    const char* seconds;
};
void PrintTo(const Look& l, std::ostream* os) {
    *os << l.name;
}

int Channel(uint32_t px, int i) {
    return static_cast<int>((px >> (24 - 8 * i)) & 0xff);
}

// Every kShrink x kShrink block becomes its mean colour.
Pixels Shrink(const Pixels& p) {
    Pixels out;
    out.width = p.width / kShrink;
    out.height = p.height / kShrink;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            uint32_t px = 0;
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < kShrink; ++dy)
                    for (int dx = 0; dx < kShrink; ++dx)
                        sum += Channel(p.At(x * kShrink + dx, y * kShrink + dy), c);
                px |= static_cast<uint32_t>(sum / (kShrink * kShrink)) << (24 - 8 * c);
            }
            out.rgba.push_back(px);
        }
    return out;
}

class Looks : public ::testing::TestWithParam<Look> {};

TEST_P(Looks, MatchTheExpectedImage) {
    const Look& l = GetParam();
    TempDir dir;
    const std::string shot = (dir.path() / "shot.png").string();
    std::string out, args = "--headless --scene " + std::string(l.scene) + " --seed 1 --seconds " +
                            std::string(l.seconds) + " --screen " + l.screen + " --screenshot " +
                            shot + " --data-dir " + (dir.path() / "data").string();
    if (l.input)
        args += " --input " + std::string(GRUMBO_TEST_FIXTURES) + "/qa/" + l.input + ".txt";
    ASSERT_EQ(RunGrumbo(testing_support::CalmAssets(), args, &out), 0) << out;
    Pixels frame, want;
    std::string error;
    ASSERT_TRUE(engine::ReadPng(shot, frame, error)) << error;
    const Pixels got = Shrink(frame);
    const std::string expected = std::string(GRUMBO_TEST_FIXTURES) + "/looks/" + l.name + ".png";
    if (std::getenv("GRUMBO_UPDATE_LOOKS")) {
        ASSERT_TRUE(engine::WritePng(expected, got, error)) << error;
        GTEST_SKIP() << "wrote " << expected;
    }
    ASSERT_TRUE(engine::ReadPng(expected, want, error)) << error;
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    int worst = 0, worstX = 0, worstY = 0;
    for (int y = 0; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x)
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(Channel(got.At(x, y), c) - Channel(want.At(x, y), c));
                if (d > worst) {
                    worst = d;
                    worstX = x;
                    worstY = y;
                }
            }
    EXPECT_LE(worst, kMostChannelDifference)
        << "at (" << worstX << ", " << worstY << ") of the shrunk frame; the shot is " << shot;
}

// The ape takes its first accepted hit in frame 267 of climb_right_then_spray; two frames
// later its flash is at its brightest. CLEAR! shows from the win (frame 542) on. In
// win_then_lose_then_play_again the first game's first hint shows from frame 313, the time
// bonus is half paid at frame 830, PERFECT +3000 shows at 1055, and the ape that fell on the
// player is outlined at 1840 with the cause over the player. open_settings opens the settings
// over the pause panel; game_over_then_scores shows the game it ended in the table of best
// games on the menu, with the logo clear of the level's banner.
INSTANTIATE_TEST_SUITE_P(
    Screens, Looks,
    ::testing::Values(
        Look{"hud_9x16", "1", "576x1024", nullptr, "6"},
        Look{"ape_flash_9x19_5", "1", "576x1248", "climb_right_then_spray", "4.4834"},
        Look{"clear_16x9", "1", "1280x720", "win_then_lose_then_play_again", "9.3"},
        Look{"title_16x9", "0", "1280x720", nullptr, "1"},
        Look{"hint_9x16", "1", "576x1024", "win_then_lose_then_play_again", "5.5"},
        Look{"time_bonus_16x9", "1", "1280x720", "win_then_lose_then_play_again", "13.8333"},
        Look{"perfect_9x16", "1", "576x1024", "win_then_lose_then_play_again", "17.5833"},
        Look{"death_mark_9x16", "1", "576x1024", "win_then_lose_then_play_again", "30.6667"},
        Look{"settings_16x9", "1", "1280x720", "open_settings", "4"},
        Look{"scores_9x16", "1", "576x1024", "game_over_then_scores", "79"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
