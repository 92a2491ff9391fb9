#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "support/TestEngine.h"
#include "ui/ScoreTable.h"

// The table of the ten best games, kept in the preferences beside the single best score.

namespace {

using testing_support::TestEngine;

TEST(ScoreTable, KeepsTheTenBestInOrderAndSaysWhereAGameCame) {
    TestEngine e;
    e->LoadSceneNow(0);
    EXPECT_TRUE(ScoreTable::Load().empty());
    const struct {
        int score;
        int place;
    } games[] = {{5000, 1}, {9000, 1}, {7000, 2}, {7000, 3}, {100, 5}};  // an equal one goes below
    for (const auto& g : games) EXPECT_EQ(ScoreTable::Enter({g.score, 2, 20270102}), g.place);
    for (int score = 2000; score <= 6000; score += 1000) ScoreTable::Enter({score, 1, 0});
    const auto rows = ScoreTable::Load();
    ASSERT_EQ(rows.size(), 10u);
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_GE(rows[i - 1].score, rows[i].score) << i;
    EXPECT_EQ(rows.back().score, 100);
    EXPECT_EQ(ScoreTable::Enter({50, 1, 0}), 0);  // not among the ten
    EXPECT_EQ(ScoreTable::Enter({99999, 7, 0}), 1);
    EXPECT_EQ(ScoreTable::Load().size(), 10u);
    EXPECT_EQ(ScoreTable::Load().back().score, 2000);  // the 100 fell off
    EXPECT_EQ(ScoreTable::Row(1, {13500, 2, 20270102}), " 1 0013500 L02 27-01-02");
    EXPECT_EQ(ScoreTable::Row(10, {600, 1, 0}), "10 0000600 L01 --------");
    EXPECT_EQ(ScoreTable::Ordinal(3), "3RD");
    EXPECT_EQ(ScoreTable::Ordinal(10), "10TH");
}

TEST(ScoreTable, AGameOverEntersTheTableAcrossRunsAndSaysItsPlace) {
    testing_support::TempDir dir;
    const std::string data = (dir.path() / "data").string();
    const auto game = [&] {
        const std::string trace = (dir.path() / "trace.jsonl").string();
        const std::string args = "--headless --scene 1 --seconds 77 --seed 1 --input " +
                                 std::string(GRUMBO_TEST_FIXTURES) +
                                 "/qa/win_then_lose_then_play_again.txt --trace " + trace +
                                 " --data-dir " + data;
        std::string out;
        EXPECT_EQ(testing_support::RunGrumbo(testing_support::CalmAssets(), args, &out), 0) << out;
        std::string best;
        std::istringstream lines(testing_support::ReadFile(trace));
        for (std::string line; std::getline(lines, line);)
            if (auto ev = nlohmann::json::parse(line);
                ev["ev"] == "label" && ev["name"] == "NewBest")
                best = ev["text"];
        return best;
    };
    EXPECT_EQ(game(), "");              // the label keeps its own "NEW BEST!"
    EXPECT_EQ(game(), "NEW 2ND BEST");  // the same score again: below the first
    const auto prefs =
        nlohmann::json::parse(testing_support::ReadFile(dir.path() / "data" / "prefs.json"));
    EXPECT_EQ(prefs.value("table1Score", 0), 13500);
    EXPECT_EQ(prefs.value("table2Score", 0), 13500);
    EXPECT_EQ(prefs.value("table1Level", 0), 2);
    EXPECT_EQ(prefs.value("table1Date", -1), 0);   // a headless run has no date
    EXPECT_EQ(prefs.value("TopScore", 0), 13500);  // the single best stays as it was kept
}

}  // namespace
