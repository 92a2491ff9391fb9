#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/StaticState.h"
#include "engine/platform/DesktopDevice.h"  // SDL's event queue, which the test feeds
#include "engine/shell/Runner.h"
#include "support/IgnoreLeaks.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// The game in its window (SDL's dummy video driver, driven by frames), over a copy of the data
// whose menu waits half a second instead of twenty before its demo. Left alone, the menu
// plays the demo with its DEMO label; a key from the window's event queue, pushed once the
// demo runs, brings the menu back in the frame it reaches the game.
TEST(WindowedDemo, StartsWithItsLabelAndAKeyBringsBackTheMenu) {
    TempDir dir;
    const fs::path assets = dir.path() / "assets";
    fs::copy(GRUMBO_DATA_DIR, assets, fs::copy_options::recursive);
    const fs::path menu = assets / "scenes" / "scene0.json";
    std::string text = ReadFile(menu);
    const std::string idle = "\"idleSeconds\": 20";
    ASSERT_NE(text.find(idle), std::string::npos);
    text.replace(text.find(idle), idle.size(), "\"idleSeconds\": 0.5");
    WriteFile(menu, text);
    ::setenv("GRUMBO_ASSETS", assets.c_str(), 1);
    ::setenv("GRUMBO_WINDOW", "144x256", 1);

    engine::CliOptions cli;
    cli.seconds = 5;
    cli.secondsGiven = true;
    cli.trace = (dir.path() / "trace.jsonl").string();
    cli.dataDir = (dir.path() / "data").string();
    // The key comes once the demo runs: in the first frame after its label was made.
    bool sent = false;
    auto person = [&sent](uint64_t) {
        if (sent || !engine::Find("DemoLabel")) return;
        sent = true;
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event key{};
            key.type = type;
            key.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            key.key.keysym.sym = SDLK_LEFT;
            key.key.keysym.scancode = SDL_SCANCODE_LEFT;
            SDL_PushEvent(&key);
        }
    };
    engine::StaticState::ResetAll();
    int rc = 0;
    {
        [[maybe_unused]] testing_support::IgnoreLeaks ignore;
        rc = engine::RunWindowed(cli, person);
    }
    engine::StaticState::ResetAll();
    ::unsetenv("GRUMBO_ASSETS");
    ::unsetenv("GRUMBO_WINDOW");
    ASSERT_EQ(rc, 0);

    // Left alone again, the menu starts its next demo half a second later.
    std::vector<int> scenes;
    size_t labelAt = 0;  // the scene load the DEMO label first appeared after
    std::istringstream lines(ReadFile(cli.trace));
    for (std::string line; std::getline(lines, line);) {
        const json ev = json::parse(line);
        if (ev["ev"] == "scene") scenes.push_back(ev["n"]);
        if (ev["ev"] == "spawn" && ev["name"] == "DemoLabel" && !labelAt) labelAt = scenes.size();
    }
    ASSERT_GE(scenes.size(), 3u);
    EXPECT_EQ(std::vector<int>(scenes.begin(), scenes.begin() + 3), (std::vector<int>{0, 1, 0}))
        << "menu, demo, menu again";
    EXPECT_EQ(labelAt, 2u) << "the label came with the demo";
}

}  // namespace
