#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestEngine.h"

// The ape's hazards and its prize in a real game: a thrown coconut kills the player in
// level 1, and in level 2 the player pushes the ape high, catches the falling power-up and
// fires big sprays for the 15 seconds it lasts. Played without the flyer spawners, so the
// script meets only the ape and its coconuts.

namespace {

using nlohmann::json;
using testing_support::ReadFile;
using testing_support::RunGrumbo;
using testing_support::TempDir;

std::vector<json> Play(const std::string& input, double seconds, int seed) {
    TempDir dir;
    const std::string trace = (dir.path() / "trace.jsonl").string();
    std::string output;
    const int code =
        RunGrumbo(testing_support::CalmAssets(),
                  "--headless --scene 1 --seconds " + std::to_string(seconds) + " --seed " +
                      std::to_string(seed) + " --input " + GRUMBO_TEST_FIXTURES + "/qa/" + input +
                      ".txt --trace " + trace + " --data-dir " + (dir.path() / "data").string(),
                  &output);
    EXPECT_EQ(code, 0) << output;
    std::vector<json> out;
    std::istringstream lines(ReadFile(trace));
    for (std::string line; std::getline(lines, line);) out.push_back(json::parse(line));
    return out;
}

bool Is(const json& ev, const char* type, const char* key, const char* value) {
    return ev["ev"] == type && ev[key] == value;
}

template <class Match>
std::optional<size_t> First(const std::vector<json>& t, size_t from, Match match) {
    for (size_t i = from; i < t.size(); ++i)
        if (match(t[i])) return i;
    return std::nullopt;
}

TEST(HazardPlayThrough, ACoconutKillsThenACaughtPowerUpGivesFifteenSecondsOfBigSprays) {
    const auto t = Play("coconut_death_then_rocket_catch", 62, 8);
    ASSERT_FALSE(t.empty());

    // Level 1: the throw's coconut touches the player, who dies in that frame.
    const auto head = First(t, 0, [](const json& ev) { return Is(ev, "coconut", "what", "head"); });
    ASSERT_TRUE(head) << "no coconut reached the player";
    const auto thrown = First(t, 0, [&](const json& ev) {
        return Is(ev, "coconut", "what", "spawn") && ev["id"] == t[*head]["id"];
    });
    ASSERT_TRUE(thrown);
    const auto died =
        First(t, 0, [](const json& ev) { return Is(ev, "play", "name", "playerdie"); });
    ASSERT_TRUE(died);
    EXPECT_EQ(t[*died]["f"], t[*head]["f"]);
    const auto lost =
        First(t, *died, [](const json& ev) { return ev["ev"] == "state" && ev["lifeNum"] == 2; });
    ASSERT_TRUE(lost);
    EXPECT_EQ(t[*lost]["numLevel"], 1);

    // Level 1 is still won; level 2 is played in scene 2.
    const auto level2 =
        First(t, *lost, [](const json& ev) { return ev["ev"] == "scene" && ev["n"] == 2; });
    ASSERT_TRUE(level2) << "level 1 was not won";

    // Level 2: the power-up drops when the ape is pushed high and lands on the player.
    const auto fall =
        First(t, *level2, [](const json& ev) { return Is(ev, "rocket", "what", "fall"); });
    ASSERT_TRUE(fall);
    const auto high =
        First(t, *level2, [](const json& ev) { return ev["ev"] == "ape" && ev["y"] > 3; });
    ASSERT_TRUE(high);
    EXPECT_EQ(t[*high]["f"].get<int>() + 1, t[*fall]["f"]) << "released the frame after the climb";
    const auto caught =
        First(t, *fall, [](const json& ev) { return Is(ev, "rocket", "what", "caught"); });
    ASSERT_TRUE(caught) << "the power-up was not caught";
    const auto fanfare =
        First(t, *fall, [](const json& ev) { return Is(ev, "play", "name", "getrocket"); });
    ASSERT_TRUE(fanfare);
    EXPECT_EQ(t[*fanfare]["f"], t[*caught]["f"]);

    // Every spray for the next 15 s is big; then the level music returns and they are small.
    const int from = t[*caught]["f"];
    const int until = from + 15 * 60;
    int big = 0, smallInPeriod = 0, smallAfter = 0, bigAfter = 0;
    std::optional<int> musicBack;
    for (size_t i = *caught; i < t.size(); ++i) {
        const json& ev = t[i];
        const int f = ev["f"];
        if (Is(ev, "play", "name", "backgroundscenes2") && !musicBack) musicBack = f;
        if (Is(ev, "play", "name", "playerdie")) ADD_FAILURE() << "died in level 2: " << ev.dump();
        if (ev["ev"] != "spawn") continue;
        const bool isBig = ev["name"] == "BigBullet";
        if (!isBig && ev["name"] != "Bullet") continue;
        if (f <= until) (isBig ? big : smallInPeriod)++;
        if (f > until + 2) (isBig ? bigAfter : smallAfter)++;
    }
    EXPECT_GE(big, 60) << "a spray about every 0.23 s for 15 s";
    EXPECT_EQ(smallInPeriod, 0);
    ASSERT_TRUE(musicBack);
    EXPECT_GE(*musicBack, until);
    EXPECT_LE(*musicBack, until + 3);
    EXPECT_GT(smallAfter, 0) << "hold Z past the period";
    EXPECT_EQ(bigAfter, 0);
}

}  // namespace
