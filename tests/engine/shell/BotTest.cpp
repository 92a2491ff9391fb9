#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "support/TestEngine.h"

using testing_support::ReadFile;
using testing_support::RunGrumbo;
using testing_support::TempDir;

namespace {

// From the title, the autoplayer presses Play, climbs, sprays and wins the first levels
// without losing a life; the same seed plays the same game.
TEST(Bot, WinsTheFirstLevelsFromTheTitleAndPlaysTheSameGameTwice) {
    TempDir dir;
    auto play = [&](const std::string& name) {
        const std::string d = (dir.path() / name).string();
        std::string out;
        EXPECT_EQ(RunGrumbo("--headless --bot --scene 0 --seconds 45 --seed 3 --data-dir " + d +
                                " --trace " + d + ".jsonl",
                            &out),
                  0)
            << out;
        return ReadFile(d + ".jsonl");
    };
    const std::string trace = play("a");
    int level = 0, lives = 3;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        const auto ev = nlohmann::json::parse(line);
        if (ev["ev"] != "state") continue;
        level = std::max(level, ev["numLevel"].get<int>());
        lives = std::min(lives, ev["lifeNum"].get<int>());
    }
    EXPECT_GE(level, 2);
    EXPECT_EQ(lives, 3);
    EXPECT_TRUE(trace == play("b"));
}

}  // namespace
