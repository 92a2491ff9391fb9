#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "support/TestEngine.h"

// The game's signs (the ape's flash, puff, shake and warning, CLEAR!, the big spray's
// seconds, the game-over score, the pop-ups, bursts and screen shakes, what killed the
// player, the tally's captions, the first game's hints and the side bars) only show what
// the rules do. A whole game played with them and again with them taken out of the scenes
// must give the same rule events, but for the ids of spawned objects, which count every
// object made and so also the signs' own, and the preferences only signs write (a hint
// that showed, the table of best games).

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::ReadFile;
using testing_support::RunGrumbo;
using testing_support::TempDir;
using testing_support::WriteFile;

const std::set<std::string> kSigns = {"ApeSigns",    "ClearBanner", "BigShotTimer", "GameOverScore",
                                      "HitFeedback", "SideBest",    "DeathMark",    "TallyCaptions",
                                      "HitEffects",  "FirstHints",  "PadPrompt"};
const std::set<std::string> kRuleEvents = {"state", "ape",   "player", "spawn", "play",
                                           "stop",  "scene", "ad",     "pref",  "log"};

void DropSigns(json& node) {
    if (node.is_object()) {
        if (auto c = node.find("components"); c != node.end() && c->is_array()) {
            json kept = json::array();
            for (json& comp : *c)
                if (!kSigns.count(comp.value("type", ""))) kept.push_back(comp);
            *c = kept;
        }
        if (auto inc = node.find("include"); inc != node.end()) {
            json kept = json::array();
            for (json& part : *inc)
                if (part != "side") kept.push_back(part);
            *inc = kept;
        }
    }
    if (node.is_structured())
        for (json& child : node) DropSigns(child);
}

// A copy of the calm board's data (no enemies, so the scripted game goes the same way)
// with every sign taken out.
fs::path DataWithoutSigns(const fs::path& dir) {
    const fs::path out = dir / "assets";
    fs::copy(testing_support::CalmAssets(), out, fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(out / "scenes")) {
        if (entry.path().extension() != ".json") continue;
        json scene = json::parse(ReadFile(entry.path()));
        DropSigns(scene);
        WriteFile(entry.path(), scene.dump());
    }
    return out;
}

std::string RuleEvents(const fs::path& assets, const fs::path& dir) {
    const std::string trace = (dir / "trace.jsonl").string();
    std::string out;
    const std::string args = "--headless --scene 1 --seconds 84 --seed 1 --input " +
                             std::string(GRUMBO_TEST_FIXTURES) +
                             "/qa/win_then_lose_then_play_again.txt --trace " + trace +
                             " --data-dir " + (dir / "data").string();
    const int code = RunGrumbo(assets, args, &out);
    EXPECT_EQ(code, 0) << out;
    std::istringstream lines(ReadFile(trace));
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (json ev = json::parse(line); kRuleEvents.count(ev.value("ev", "")) &&
                                         !ev.value("key", "").starts_with("hint") &&
                                         !ev.value("key", "").starts_with("table")) {
            ev.erase("id");  // object ids count every object made, signs included
            kept += ev.dump() + "\n";
        }
    return kept;
}

TEST(Presentation, SignsChangeNoRuleEventOfAWholeGame) {
    TempDir with, without;
    const std::string shown = RuleEvents(testing_support::CalmAssets(), with.path());
    const std::string bare = RuleEvents(DataWithoutSigns(without.path()), without.path());
    ASSERT_NE(shown.find("\"name\":\"win\""), std::string::npos);  // the game was won once
    const std::string finalScore = "\"name\":\"FinalScore\",\"text\":\"SCORE 0013500\"";
    ASSERT_NE(ReadFile(with.path() / "trace.jsonl").find(finalScore), std::string::npos);
    EXPECT_EQ(ReadFile(without.path() / "trace.jsonl").find(finalScore), std::string::npos);
    // Named by the first line that differs, if any.
    std::istringstream a(shown), b(bare);
    std::string lineA, lineB;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) break;
        if (moreA != moreB || lineA != lineB) {
            ADD_FAILURE() << "rule event " << line << ": " << lineA << " | " << lineB;
            break;
        }
    }
    EXPECT_EQ(shown.size(), bare.size());
}

}  // namespace
