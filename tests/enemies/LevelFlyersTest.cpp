/*
 * Checks the flying enemies of level scenes 1 to 4 in two ways. Some tests load a scene into a
 * TestEngine inside the test process and read its objects and the rule managers' statics directly.
 * The others go through Play, which runs the game binary headless on a scripted input file and
 * returns its trace as JSON events; the tests then walk those events in order to work out what was
 * alive, shot, scored or lost. In-process tests have to load the scene before they instantiate a
 * flyer or read an instance pointer.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "enemies/FlyerSpawner.h"
#include "enemies/MixedSpawner.h"
#include "enemies/PathFlyer.h"
#include "player/PlayerController.h"
#include "rules/FlowerController.h"
#include "rules/FlowerManager.h"
#include "rules/ScoreManager.h"
#include "support/TestEngine.h"

namespace {

using nlohmann::json;
using testing_support::TestEngine;

// Template name and the number of paths its PathFlyer has to hold. Ids run from 0 to one below the
// number, so SplitBee with 29 is asked for paths 0 to 28.
const std::pair<const char*, int> kTemplates[] = {
    {"BlueBee", 69}, {"Bee4", 69}, {"Butterfly", 69}, {"SplitBee", 29}, {"DashBee", 31}};

TEST(LevelFlyers, EveryEnemyTemplateFindsAllItsPathsInEveryLevelScene) {
    for (int scene = 1; scene <= 4; ++scene) {
        // A new engine for each scene, so a path found here cannot be an object left behind by the
        // scene before.
        TestEngine e;
        e->LoadSceneNow(scene);
        for (auto [name, paths] : kTemplates) {
            engine::GameObject* go = e->Instantiate(engine::TemplateRef{name}, {0, 5});
            // The ASSERTs guard the pointers used next. One failing ends the whole test, so later
            // templates and scenes are then not tried.
            ASSERT_TRUE(go) << name;
            const PathFlyer* flyer = go->GetComponent<PathFlyer>();
            ASSERT_TRUE(flyer) << name;
            ASSERT_EQ(static_cast<int>(flyer->PathToFollow.size()), paths) << name;
            for (int id = 0; id < paths; ++id) {
                const PathController* path = flyer->PathAt(id);
                ASSERT_TRUE(path) << name << " path " << id << " in scene " << scene;
                EXPECT_GE(path->Count(), 57u) << name << " path " << id;
            }
        }
    }
}

TEST(LevelFlyers, EveryLevelSceneReleasesEveryKindFromBothSides) {
    for (int scene = 1; scene <= 4; ++scene) {
        TestEngine e;
        e->LoadSceneNow(scene);
        std::set<std::string> sides;
        e->world.ForEach([&](engine::GameObject& go) {
            if (auto* m = go.GetComponent<MixedSpawner>()) {
                EXPECT_TRUE(m->bee.IsSet() && m->bee2.IsSet() && m->bee3.IsSet() &&
                            m->bee4.IsSet() && m->butterfly.IsSet())
                    << go.name;
                // A set of type names: two spawners of one type count once. The comparison below
                // therefore proves that both types are there and no third one is, but not how many
                // of each.
                sides.insert(m->TypeName());
            }
        });
        EXPECT_EQ(sides, (std::set<std::string>{"SpawnerController", "SpawnerController1"}))
            << "scene " << scene;
    }
}

// A flyer over the garden and a sting, each put on the player of a level scene.
TEST(LevelFlyers, ThePlayerDiesTouchingAFlyerOrASting) {
    for (const char* what : {"Bee4", "BlueBee", "DashBee", "SplitBee", "Sting"}) {
        TestEngine e;
        e->LoadSceneNow(1);
        e.Frames(2);
        PlayerController& player = *PlayerController::instance;
        // Slightly above the player's own position, so that the new object overlaps the player
        // from its first frame.
        const engine::Vec3 at = player.gameObject().position() + engine::Vec3(0, 0.3f);
        engine::GameObject* go = e->Instantiate(engine::TemplateRef{what}, at);
        // The path id is put in before the next frame runs. A template without a PathFlyer skips
        // this.
        if (auto* flyer = go->GetComponent<PathFlyer>()) flyer->currentPathID = 12;
        e.Frames(2);
        EXPECT_TRUE(player.isDead) << what;
    }
}

// Levels played through the game binary with the flyers (the caterpillars left out): a
// player who sprays all the time from the bottom floor, and one who only walks there.
struct GameRun {
    std::vector<json> trace;
};

// Runs the binary once and returns its trace. `input` is a file name under qa without its
// extension, and `more` goes onto the end of the command line as it is. Trace and data directory
// both lie in a temporary folder of this call, so runs share no saved data, and the trace is
// parsed into memory before the folder goes out of scope. An exit code other than 0 fails the test
// and prints the game's output.
GameRun Play(int scene, const char* input, int seed, double seconds, const std::string& more = "") {
    testing_support::TempDir dir;
    const std::string trace = (dir.path() / "t.jsonl").string();
    std::string out;
    EXPECT_EQ(testing_support::RunGrumbo(
                  testing_support::AssetsWithoutCaterpillars(),
                  "--headless --scene " + std::to_string(scene) + " --seconds " +
                      std::to_string(seconds) + " --seed " + std::to_string(seed) + " --input " +
                      std::string(GRUMBO_TEST_FIXTURES) + "/qa/" + input + ".txt --trace " + trace +
                      " --data-dir " + (dir.path() / "d").string() + " " + more,
                  &out),
              0)
        << out;
    GameRun r;
    std::istringstream lines(testing_support::ReadFile(trace));
    // One JSON object a line. A line that does not parse throws, which fails the calling test.
    for (std::string line; std::getline(lines, line);) r.trace.push_back(json::parse(line));
    return r;
}

TEST(LevelFlyers, OnEveryLevelSceneFlyersComeFromBothSidesWithinTheLimitAndAreSprayed) {
    for (int scene = 1; scene <= 4; ++scene) {
        const GameRun r = Play(scene, "spray_under_the_flyers", 1, 45);
        std::set<int> sides;
        std::set<std::string> kinds;
        // Keyed by flyer id: a setup event adds the id, a removed event erases it. The size is the
        // number of flyers alive at that point of the trace.
        std::map<int64_t, bool> alive;
        size_t most = 0;
        int shot = 0, scored = 0, lastScore = 500;
        for (const json& ev : r.trace) {
            if (ev["ev"] == "state") {
                // Counts the state events whose score is above the one before, not the points.
                // Scores 500, 520, 510, 530 give two rises: the drop only lowers the mark for the
                // next comparison.
                scored += ev["score"].get<int>() > lastScore;
                lastScore = ev["score"];
            }
            if (ev["ev"] != "enemy") continue;
            kinds.insert(ev["kind"]);
            if (ev["what"] == "setup") {
                sides.insert(ev["side"].get<int>());
                alive[ev["id"]] = true;
            }
            if (ev["what"] == "removed") {
                alive.erase(ev["id"].get<int64_t>());
                shot += ev["why"] == "shot";
            }
            // Taken after each enemy event, so even a short overlap of flyers counts towards the
            // peak.
            most = std::max(most, alive.size());
        }
        EXPECT_EQ(sides, (std::set<int>{-1, 1})) << "scene " << scene;
        EXPECT_EQ(kinds, std::set<std::string>{"BeeController1"}) << "level 1 has blue bees only";
        EXPECT_LE(most, 2u) << "scene " << scene;  // level 1 allows two blue bees
        for (const json& ev : r.trace) {
            if (ev["ev"] == "state") {
                EXPECT_LE(ev["numBee1"].get<int>(), 2);
            }
        }
        EXPECT_GT(shot, 3) << "scene " << scene;
        // Two shots between two state events would show as one rise, so this also asks that shots
        // show up separately, or that other gains make up for it.
        EXPECT_GE(scored, shot) << "scene " << scene;
    }
}

TEST(LevelFlyers, AtTheLastRowEveryKindFliesWithinItsLimit) {
    const char* kinds[] = {"BeeController1", "BeeController2", "BeeController3", "BeeController4",
                           "ButterController"};
    const char* counts[] = {"numBee1", "numBee2", "numBee3", "numBee4", "numButter"};
    // The three arrays run in parallel: entry k of each belongs to the same kind, so keep their
    // order in step when a kind is added.
    const int limits[] = {3, 3, 2, 2, 2};
    for (int scene = 1; scene <= 4; ++scene) {
        const GameRun r = Play(scene, "spray_under_the_flyers", 2, 25, "--level 19");
        // Indexing a map makes a missing entry 0. A kind that never flew thus fails the check
        // below with a count of 0 instead of throwing.
        std::map<std::string, int> setups, shot;
        for (const json& ev : r.trace) {
            if (ev["ev"] == "state") {
                EXPECT_EQ(ev["numLevel"], 19);
                for (int k = 0; k < 5; ++k) {  // counted per kind, never past the limit
                    EXPECT_GE(ev[counts[k]].get<int>(), 0) << counts[k];
                    EXPECT_LE(ev[counts[k]].get<int>(), limits[k]) << counts[k];
                }
            }
            if (ev["ev"] != "enemy") continue;
            // The comparison yields 0 or 1, so a kind gets an entry from any of its events but is
            // counted only on setup.
            setups[ev["kind"]] += ev["what"] == "setup";
            shot[ev["kind"]] += ev["what"] == "removed" && ev["why"] == "shot";
        }
        for (const char* kind : kinds) EXPECT_GT(setups[kind], 0) << kind << " scene " << scene;
        int allShot = 0;
        for (auto& [kind, n] : shot) allShot += n;
        EXPECT_GT(allShot, 5) << "scene " << scene;
    }
}

TEST(LevelFlyers, FlyersCarryOffFlowersForGood) {
    // A player who walks about unarmed loses flowers in some of these runs.
    size_t lostAll = 0;
    for (int seed = 1; seed <= 4; ++seed) {
        const GameRun r = Play(1, "walk_under_the_flyers", seed, 40);
        // Multisets compare without regard to order but keep repeats: flower 2 lost twice and gone
        // once would be a mismatch, which plain sets would hide.
        std::multiset<int> lost, gone;
        for (const json& ev : r.trace) {
            if (ev["ev"] == "enemy" && ev["what"] == "lost") lost.insert(ev["flower"].get<int>());
            if (ev["ev"] == "flower" && ev["what"] == "gone") gone.insert(ev["flower"].get<int>());
        }
        // A run that loses nothing passes here with two empty sets. The total over the four seeds,
        // checked after the loop, makes sure that at least one run had something to compare.
        EXPECT_EQ(lost, gone) << "seed " << seed;
        lostAll += lost.size();
    }
    EXPECT_GT(lostAll, 0u);
}

}  // namespace

namespace {

TEST(LevelFlyers, ALevelFromTheCommandLineIsTheLevelOfTheNewGame) {
    const GameRun r = Play(3, "spray_under_the_flyers", 1, 1, "--level 7");
    ASSERT_FALSE(r.trace.empty());
    // Without this flag a trace with no state events would pass, as the check in the loop would
    // never run.
    bool seen = false;
    for (const json& ev : r.trace)
        if (ev["ev"] == "state") {
            EXPECT_EQ(ev["numLevel"], 7);
            seen = true;
        }
    EXPECT_TRUE(seen);
}

// A flower carried off for good is not among the flowers paid when the level is won.
TEST(LevelFlyers, AFlowerCarriedOffIsNotPaidAtTheTally) {
    TestEngine e{testing_support::CalmAssets()};
    e->LoadSceneNow(1);
    e.Frames(1);
    engine::Find("Flower2")->GetComponent<FlowerController>()->CarriedAway();
    // One frame between the loss and the tally, so the tally starts from a garden that has already
    // seen the flower go.
    e.Frames(1);
    FlowerManager::instance->AddScoreFlower();
    // Three seconds at 60 frames a second. The tally pays over time, so the events are read only
    // after this wait.
    e.Frames(60 * 3);
    int paid = 0;
    for (auto& ev : e.Events("play")) paid += ev["name"] == "addscoreflower";
    EXPECT_EQ(paid, 4);
    EXPECT_FALSE(ScoreManager::addFullFlower);
}

}  // namespace
