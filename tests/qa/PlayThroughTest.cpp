#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestEngine.h"

// Whole levels played through the real game binary with scripted keys (arrows to move,
// Z held to spray), checked on the trace as a player would see them: the ape is beaten,
// the tally pays, the next level's scene loads and then waits for its own play. The
// levels are played without enemy spawners, so the scripts meet only the ape.

namespace {

using nlohmann::json;
using testing_support::ReadFile;
using testing_support::RunGrumbo;
using testing_support::TempDir;

std::string Fixture(const std::string& name) {
    return std::string(GRUMBO_TEST_FIXTURES) + "/qa/" + name + ".txt";
}

struct GameRun {
    int exitCode = -1;
    std::string output;
    std::string bytes;        // the trace file as written
    std::vector<json> trace;  // one parsed event per line
};

GameRun Play(int scene, const std::string& input, double seconds, int seed = 1,
             const std::string& more = "") {
    TempDir dir;
    const std::string trace = (dir.path() / "trace.jsonl").string();
    GameRun run;
    run.exitCode = RunGrumbo(testing_support::CalmAssets(),
                             "--headless --scene " + std::to_string(scene) + " --seconds " +
                                 std::to_string(seconds) + " --seed " + std::to_string(seed) +
                                 " --input " + Fixture(input) + " --trace " + trace +
                                 " --data-dir " + (dir.path() / "data").string() + " " + more,
                             &run.output);
    run.bytes = ReadFile(trace);
    std::istringstream lines(run.bytes);
    for (std::string line; std::getline(lines, line);) run.trace.push_back(json::parse(line));
    return run;
}

bool IsPlay(const json& ev, const char* name) {
    return ev["ev"] == "play" && ev["name"] == name;
}

/// Index of the first event at or after `from` that `match` accepts.
template <class Match>
std::optional<size_t> First(const std::vector<json>& t, Match match, size_t from = 0) {
    for (size_t i = from; i < t.size(); ++i)
        if (match(t[i])) return i;
    return std::nullopt;
}

/// The last "state" event before index `before` (the first frame always reports one).
json StateBefore(const std::vector<json>& t, size_t before) {
    for (size_t i = before; i-- > 0;)
        if (t[i]["ev"] == "state") return t[i];
    ADD_FAILURE() << "no state before event " << before;
    return json{{"score", 0}, {"timeDown", 0}};
}

struct PlayCase {
    int scene;
    const char* input;
    int livesLost = 0;    // before the win
    double seconds = 36;  // to win, load the next scene and watch 10 s of it
};

void PrintTo(const PlayCase& c, std::ostream* os) {
    *os << "scene " << c.scene << ", " << c.input;
}

std::string Name(const ::testing::TestParamInfo<PlayCase>& info) {
    return "Scene" + std::to_string(info.param.scene) + "_" + info.param.input;
}

class PlayThrough : public ::testing::TestWithParam<PlayCase> {};

TEST_P(PlayThrough, AGoodPlayerBeatsTheApeAndReachesLevelTwo) {
    const PlayCase& c = GetParam();
    const GameRun run = Play(c.scene, c.input, c.seconds);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto& t = run.trace;

    const auto win = First(t, [](const json& ev) { return IsPlay(ev, "win"); });
    ASSERT_TRUE(win) << "the ape was never beaten";
    const auto died = std::count_if(t.begin(), t.begin() + *win,
                                    [](const json& ev) { return IsPlay(ev, "playerdie"); });
    EXPECT_EQ(died, c.livesLost);

    // The countdown left at the win is moved into the score, 100 for 100.
    const auto tally = First(
        t, [](const json& ev) { return IsPlay(ev, "addscore"); }, *win);
    ASSERT_TRUE(tally);
    const auto firstFlower = First(
        t, [](const json& ev) { return IsPlay(ev, "addscoreflower"); }, *tally);
    ASSERT_TRUE(firstFlower);
    const json before = StateBefore(t, *tally);
    const json after = StateBefore(t, *firstFlower);
    EXPECT_GT(before["timeDown"], 7000) << "a quick win leaves most of the countdown";
    EXPECT_LE(after["timeDown"], 0);
    EXPECT_GT(after["timeDown"], -200) << "at most the tick already running at the win";
    EXPECT_EQ(after["score"].get<int>() - before["score"].get<int>(),
              before["timeDown"].get<int>() - after["timeDown"].get<int>());

    // Five flowers and the full-garden bonus, then level 2 in scene 2.
    const auto level2 =
        First(t, [](const json& ev) { return ev["ev"] == "state" && ev["numLevel"] == 2; });
    ASSERT_TRUE(level2);
    EXPECT_EQ(t[*level2]["score"], after["score"].get<int>() + 5 * 500 + 3000);
    EXPECT_EQ(t[*level2]["lifeNum"], 3 - c.livesLost);
    const auto next = First(
        t, [](const json& ev) { return ev["ev"] == "scene"; }, *win);
    ASSERT_TRUE(next) << "no scene was loaded after the win";
    EXPECT_EQ(t[*next]["n"], 2);

    // The new level waits for its own ape: nothing of the won level carries over into it.
    const uint64_t loadedAt = t[*next]["f"];
    ASSERT_LT(loadedAt + 10 * 60, c.seconds * 60) << "run longer to watch the next level";
    const auto carried = First(
        t,
        [](const json& ev) {
            const std::string type = ev["ev"];
            return type == "scene" || (type == "state" && ev["numLevel"] != 2) ||
                   IsPlay(ev, "addscoreflower") ||
                   (type == "destroy" && ev["name"].get<std::string>().rfind("Flower", 0) == 0);
        },
        *next + 1);
    EXPECT_FALSE(carried) << "in the new level, before its ape is beaten: "
                          << t[carried.value_or(0)].dump();
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayThrough,
                         ::testing::Values(PlayCase{1, "climb_right_then_spray"},
                                           PlayCase{1, "spray_low_then_climb_left"},
                                           PlayCase{2, "climb_right_then_spray"},
                                           PlayCase{2, "spray_low_then_climb_left"},
                                           PlayCase{3, "climb_right_then_spray"},
                                           PlayCase{3, "spray_low_then_climb_left"},
                                           PlayCase{4, "climb_right_then_spray"},
                                           PlayCase{1, "buttons_climb_right_then_spray"},
                                           PlayCase{1, "win_after_a_lost_life", 1, 56}),
                         Name);

// Five levels won in a row: each won level leads to the scene its new number calls for,
// every level is beaten once, no life is lost, and each pays a countdown, five flowers
// and the full-garden bonus. Whatever the ad network does, the gate never holds the game
// up; with ads filled the one interstitial due (a minute after the last) comes before
// level 5.
class PlayThroughGame : public ::testing::TestWithParam<const char*> {};

TEST_P(PlayThroughGame, FiveWonLevelsVisitTheScenesInTurn) {
    const std::string ads = GetParam();
    const GameRun run = Play(1, "five_levels", 100, 1, "--ads " + ads);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<int> scenes, wins, levels;
    int shown = 0;                  // interstitials
    std::vector<int> scoreAtLevel;  // the score when each new level number is first shown
    for (const json& ev : run.trace) {
        if (ev["ev"] == "scene") scenes.push_back(ev["n"]);
        if (IsPlay(ev, "win")) wins.push_back(ev["f"]);
        if (ev["ev"] == "ad" && ev["what"] == "interstitial-shown") ++shown;
        if (IsPlay(ev, "playerdie")) ADD_FAILURE() << "the player died: " << ev.dump();
        if (ev["ev"] == "state" && (levels.empty() || levels.back() != ev["numLevel"])) {
            levels.push_back(ev["numLevel"]);
            scoreAtLevel.push_back(ev["score"]);
            EXPECT_EQ(ev["lifeNum"], 3) << ev.dump();
        }
    }
    EXPECT_EQ(scenes, (std::vector<int>{1, 2, 4, 3, 2, 4}));
    EXPECT_EQ(shown, ads == "fill" ? 1 : 0);
    EXPECT_EQ(wins.size(), 5u);
    ASSERT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    for (size_t i = 1; i < scoreAtLevel.size(); ++i) {
        const int gain = scoreAtLevel[i] - scoreAtLevel[i - 1];
        // a quick win: at least 7000 of the countdown left, never more than 8000
        EXPECT_GE(gain, 7000 + 5 * 500 + 3000) << "level " << i;
        EXPECT_LE(gain, 8000 + 5 * 500 + 3000) << "level " << i;
        EXPECT_EQ(gain % 100, 0) << "level " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(AdModes, PlayThroughGame, ::testing::Values("fill", "none", "fail"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string("Ads_") + info.param;
                         });

// A whole game: level 1 won, all three lives lost in level 2, the game over leads to the
// title scene, which shows the stored best score, and its play button starts a new game.
TEST(PlayThroughWholeGame, AfterTheGameOverTheTitleKeepsTheBestScoreAndPlayStartsAfresh) {
    const GameRun run = Play(1, "win_then_lose_then_play_again", 84);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto& t = run.trace;
    std::vector<int> scenes;
    int wins = 0, deaths = 0, storedBest = -1;
    std::optional<std::string> titleBest;
    std::optional<json> newGame;  // the first state of the game started from the title
    for (const json& ev : t) {
        if (ev["ev"] == "scene") scenes.push_back(ev["n"]);
        if (IsPlay(ev, "win")) ++wins;
        if (IsPlay(ev, "playerdie")) ++deaths;
        if (ev["ev"] == "pref" && ev["key"] == "TopScore") storedBest = ev["value"];
        if (scenes.size() == 3 && ev["ev"] == "label" && ev["name"] == "TopScore")
            titleBest = ev["text"];
        if (scenes.size() == 4 && ev["ev"] == "state" && !newGame) newGame = ev;
    }
    ASSERT_EQ(scenes, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(storedBest, 13500) << "500 + 7500 left on the countdown + five flowers + 3000";
    EXPECT_EQ(titleBest, "0013500");
    ASSERT_TRUE(newGame);
    EXPECT_EQ((*newGame)["score"], 500);
    EXPECT_EQ((*newGame)["lifeNum"], 3);
    EXPECT_EQ((*newGame)["numLevel"], 1);
    EXPECT_EQ((*newGame)["topScore"], 13500);
}

// The same seed and keys give the same trace, byte for byte, over a whole level and the
// load of the next one; scene 2 draws a coconut throw or a step down at every move.
TEST(PlayThroughReplay, ASeedAndAnInputFileReplayByteForByte) {
    for (int scene : {1, 2}) {
        const GameRun a = Play(scene, "spray_low_then_climb_left", 26, 7);
        const GameRun b = Play(scene, "spray_low_then_climb_left", 26, 7);
        ASSERT_EQ(a.exitCode, 0) << a.output;
        ASSERT_EQ(b.exitCode, 0) << b.output;
        EXPECT_TRUE(
            First(a.trace, [](const json& ev) { return ev["ev"] == "scene" && ev["f"] > 0; }))
            << "scene " << scene << ": the run should reach the next level's scene";
        EXPECT_TRUE(a.bytes == b.bytes) << "scene " << scene << ": the two traces differ";
    }
}

}  // namespace
