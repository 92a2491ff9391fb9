#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/shell/Bot.h"
#include "support/TestEngine.h"

using testing_support::ReadFile;
using testing_support::RunGrumbo;
using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

// The autoplayer on a one-floor board (tests/fixtures/bot), where its climb would have it
// hop where the player stands (x 0): scene 1 adds a deadly "Enermy" coming at the player
// from the right at head height, scene 2 a "Rocket" falling to its right, scene 3 nothing.
// Plays `frames` frames of `scene` with the bot; `look` sees the board after each frame.
// Returns the names of the sounds played.
std::string PlayOnBoard(int scene, int frames, const std::function<void(TestEngine&)>& look) {
    TestEngine e{std::string(GRUMBO_TEST_FIXTURES) + "/bot"};
    e->LoadSceneNow(scene);
    engine::Bot bot(*e);
    for (int i = 0; i < frames; ++i) {
        bot.Step();
        e.Frames(1);
        look(e);
    }
    std::string sounds;
    for (auto& ev : e.Events("play")) sounds += ev["name"].get<std::string>() + " ";
    return sounds;
}

engine::Vec3 At(TestEngine& e, const char* name) {
    return e->world.Find(name)->position();
}

TEST(BotOnABoard, StepsAwayFromWhatComesAtItWithoutAHop) {
    EXPECT_NE(PlayOnBoard(3, 60, [](TestEngine&) {}).find("playerjump"), std::string::npos)
        << "on the bare board it hops where it stands";

    float closest = 10, lastX = 0;
    const std::string sounds = PlayOnBoard(1, 120, [&](TestEngine& e) {
        const engine::Vec3 player = At(e, "Player"), sting = At(e, "Sting");
        closest = std::min(closest, std::fabs(sting.x - player.x));
        lastX = player.x;
        EXPECT_FLOAT_EQ(player.y, 0) << "no hop, no fall, at frame " << e->clock.frame();
    });
    EXPECT_EQ(sounds.find("playerjump"), std::string::npos) << sounds;
    EXPECT_EQ(sounds.find("playerdie"), std::string::npos) << sounds;
    EXPECT_LT(lastX, -0.6f) << "it walked away to the left";
    EXPECT_GT(closest, 0.3f) << "and kept clear";
}

TEST(BotOnABoard, WalksUnderAFallingRocketAndCatchesIt) {
    float gapAtArrival = 10;
    const std::string sounds = PlayOnBoard(2, 90, [&](TestEngine& e) {
        engine::GameObject* rocket = e->world.Find("Rocket");
        if (rocket && rocket->position().y > 0.6f)
            gapAtArrival = std::fabs(rocket->position().x - At(e, "Player").x);
    });
    EXPECT_LT(gapAtArrival, 0.25f) << "under it by the time it reached head height";
    EXPECT_NE(sounds.find("getrocket"), std::string::npos) << sounds;
}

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
