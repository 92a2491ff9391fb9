#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/ClipLibrary.h"
#include "support/TestEngine.h"

// The level's sounds as the game plays them: each clip's loudness (RMS, in dB) times the
// volume its player in the level scenes has. The sounds heard over or instead of the level
// music (the spray, the theft alarm, the ape's warning) stand at least 3 dB above it, and
// the warning's loop starts over without a click. Before this balance the spray was 2.3 dB
// under the first level track and the warning's seam jumped by 0.044.

namespace {

constexpr double kAboveMusic = 3;  // dB

// The volume of every named sound player of the level scenes' shared part.
std::map<std::string, double> PlayedVolumes() {
    const auto part = nlohmann::json::parse(
        testing_support::ReadFile(std::string(GRUMBO_DATA_DIR) + "/scenes/parts/state.json"));
    std::map<std::string, double> out;
    const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        if (node.is_object() && node.value("type", "") == "Sound")
            out[node.value("clip", "")] = node.value("volume", 1.0);
        if (node.is_structured())
            for (const auto& child : node) walk(child);
    };
    walk(part);
    return out;
}

double Decibels(const std::vector<float>& s, double volume) {
    double sum = 0;
    for (float x : s) sum += double(x) * x;
    return 20 * std::log10(std::sqrt(sum / double(s.size())) * volume);
}

TEST(SoundBalance, WhatInterruptsTheMusicIsHeardOverIt) {
    engine::audio::ClipLibrary lib;
    lib.Load(GRUMBO_DATA_DIR);
    const auto volumes = PlayedVolumes();
    const auto level = [&](const char* clip) {
        EXPECT_TRUE(volumes.count(clip)) << clip;
        return Decibels(lib.Render(clip), volumes.count(clip) ? volumes.at(clip) : 0);
    };
    const double music = std::max(level("backgroundscenes1"), level("backgroundscenes2"));
    for (const char* clip : {"playershot", "beegetflower", "grumbopreparefall"})
        EXPECT_GE(level(clip), music + kAboveMusic) << clip;
    const std::vector<float> warning = lib.Render("grumbopreparefall");
    EXPECT_LT(std::fabs(warning.back() - warning.front()), 0.01);
}

}  // namespace
