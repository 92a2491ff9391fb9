#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::ReadFile;
using testing_support::TestEngine;
using testing_support::WriteFile;

namespace {

const std::string kFixtures = std::string(GRUMBO_TEST_FIXTURES) + "/core";

TEST(Prefs, ValuesPersistAcrossRunsAndEveryWriteIsTraced) {
    TestEngine e(kFixtures);
    e->prefs.SetInt("TopScore", 600);
    e->prefs.SetInt("sound", 0);
    Prefs again;
    again.Open(e.dataDir());
    EXPECT_EQ(again.GetInt("TopScore"), 600);
    EXPECT_EQ(again.GetInt("sound", 1), 0);
    EXPECT_EQ(again.GetInt("NotFirst", 7), 7);
    EXPECT_FALSE(again.HasKey("NotFirst"));
    auto writes = e.Events("pref");
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0]["key"], "TopScore");
    EXPECT_EQ(writes[0]["value"], 600);
}

TEST(Prefs, ATornWriteLeavesTheOldStore) {
    TestEngine e(kFixtures);
    e->prefs.SetInt("TopScore", 600);
    // A crash after the temporary file was written but before the rename.
    WriteFile(e.dataDir() / "prefs.json.tmp", "{\"TopScore\": 9");
    Prefs again;
    again.Open(e.dataDir());
    EXPECT_EQ(again.GetInt("TopScore"), 600);
    again.SetInt("TopScore", 700);  // the next write replaces the leftover
    Prefs third;
    third.Open(e.dataDir());
    EXPECT_EQ(third.GetInt("TopScore"), 700);
}

TEST(Prefs, ADamagedStoreIsLoggedSetAsideAndReadAsEmpty) {
    for (const char* damaged : {"{\"TopScore\": 9", "[1,2]", "{\"TopScore\": \"x\"}", "\x01\x02"}) {
        TestEngine e(kFixtures);
        WriteFile(e.dataDir() / "prefs.json", damaged);
        Prefs p;
        p.Open(e.dataDir());
        EXPECT_EQ(p.GetInt("TopScore", -1), -1) << damaged;
        EXPECT_EQ(ReadFile(e.dataDir() / "prefs.json.damaged-1"), damaged);
        auto logs = e.Events("log");
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_NE(logs[0]["text"].get<std::string>().find("damaged"), std::string::npos);
        p.SetInt("TopScore", 5);  // writing afresh keeps the damaged copy
        EXPECT_EQ(ReadFile(e.dataDir() / "prefs.json.damaged-1"), damaged);
    }
}

TEST(Prefs, AtomicWriteFailsCleanlyWhenTheFolderIsMissing) {
    TestEngine e(kFixtures);
    EXPECT_FALSE(WriteFileAtomic(e.dataDir() / "missing" / "f.json", "x"));
    EXPECT_TRUE(WriteFileAtomic(e.dataDir() / "f.json", "abc"));
    EXPECT_EQ(ReadFile(e.dataDir() / "f.json"), "abc");
}

}  // namespace
