/*
 * Checks that stored settings survive restarts, kills and damage. Prefs answers from memory and
 * passes its store to a StoreWriter, which writes it later on another thread, so a test has to
 * flush or poll before it looks at the disk. Writes go through a temporary file, and a last good
 * copy is kept beside the store for when the store is damaged or gone. Several tests open another
 * Prefs on the same folder to act as the next start, and two can fork a child process, to kill it
 * or to run it as another user.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/Prefs.h"
#include "support/TestEngine.h"

using namespace engine;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::TestEngine;
using testing_support::WriteFile;
namespace fs = std::filesystem;

namespace {

const std::string kFixtures = std::string(GRUMBO_TEST_FIXTURES) + "/core";

// Has to match byte for byte what Prefs writes, with an indent of 1 and a final newline, because
// tests compare whole files with it.
std::string StoreText(int topScore) {
    return nlohmann::json{{"TopScore", topScore}}.dump(1) + "\n";
}

TEST(Prefs, ValuesPersistAcrossRunsAndEveryWriteIsTraced) {
    TestEngine e(kFixtures);
    e->prefs.SetInt("TopScore", 600);
    e->prefs.SetInt("sound", 0);
    EXPECT_EQ(e->prefs.GetInt("TopScore"), 600);  // read back before it is on disk
    e->FlushStores();
    Prefs again;
    again.Open(e.dataDir(), e->stores);
    EXPECT_EQ(again.GetInt("TopScore"), 600);
    // The default differs from the stored 0, so a zero that was kept can be told from a key that
    // was lost.
    EXPECT_EQ(again.GetInt("sound", 1), 0);
    EXPECT_EQ(again.GetInt("NotFirst", 7), 7);
    // A default is handed back but not stored, so the key is still missing after the read above.
    EXPECT_FALSE(again.HasKey("NotFirst"));
    EXPECT_EQ(ReadFile(e.dataDir() / "prefs.json.bak"), ReadFile(e.dataDir() / "prefs.json"));
    auto writes = e.Events("pref");
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0]["key"], "TopScore");
    EXPECT_EQ(writes[0]["value"], 600);
}

TEST(Prefs, StoreWritesNeverRunOnTheFrameThreadAndABurstBecomesOneWrite) {
    TestEngine e(kFixtures);
    std::vector<std::pair<fs::path, std::thread::id>> writes;  // read only after Flush
    // Runs on the writer's thread and still writes the file, so that its contents can be checked
    // at the end.
    e->stores.SetFileWrite([&writes](const fs::path& file, const std::string& bytes) {
        writes.emplace_back(file.filename(), std::this_thread::get_id());
        return WriteFileAtomic(file, bytes);
    });
    for (int score = 1; score <= 80; ++score) {  // a tally: a new best every frame
        e->prefs.SetInt("TopScore", score);
        e.Frames(1);
    }
    e->FlushStores();
    ASSERT_FALSE(writes.empty());
    EXPECT_LE(writes.size(), 6u) << "80 changes within a second make a few writes";
    for (auto& [file, thread] : writes) EXPECT_NE(thread, std::this_thread::get_id()) << file;
    EXPECT_EQ(ReadFile(e.dataDir() / "prefs.json"), StoreText(80));
}

TEST(Prefs, AKillAtAnyMomentLeavesAWholeStore) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.json";
    const fs::path copy = dir.path() / "prefs.json.bak";
    // An old value to begin with: however early a kill comes, the store must still be there.
    ASSERT_TRUE(WriteFileAtomic(file, StoreText(-1)));
    for (int attempt = 0; attempt < 12; ++attempt) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The writer is made after the fork because a child process gets only the thread that
        // forked. The loop runs until the kill, so the child never goes on into the parent's
        // checks.
        if (child == 0) {
            StoreWriter w(std::chrono::milliseconds(0));
            for (int i = attempt * 1000000;; ++i) w.Put(file, StoreText(i), "", copy);
        }
        ::usleep(2000 + attempt * 1500);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The wait before the kill grows from 2 ms to 18.5 ms (2000 + 11 * 1500 microseconds) to
        // catch the writer at different points. The child has been waited for, so it is no longer
        // writing.
        ASSERT_TRUE(fs::exists(file)) << "after kill " << attempt;
        for (const fs::path& f : {file, copy}) {
            if (!fs::exists(f)) continue;  // no write had finished yet to leave a copy
            // With exceptions off, text that was cut short gives a discarded value, which is not
            // an object and so fails the check below.
            auto doc = nlohmann::json::parse(ReadFile(f), nullptr, false);
            ASSERT_TRUE(doc.is_object() && doc["TopScore"].is_number_integer())
                << f << " after a kill: " << ReadFile(f);
        }
    }
    TestEngine e(kFixtures);
    StoreWriter::RemoveLeftovers(dir.path());
    Prefs p;
    p.Open(dir.path(), e->stores);
    EXPECT_TRUE(p.HasKey("TopScore"));
    EXPECT_TRUE(e.Events("log").empty());
    for (auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

TEST(Prefs, LeftoverTemporaryFilesAreRemovedAtStart) {
    TempDir dir;
    WriteFile(dir.path() / "prefs.json", StoreText(600));
    WriteFile(dir.path() / "prefs.json.tmp", "{\"TopScore\": 9");  // killed before the rename
    WriteFile(dir.path() / "data.dat.tmp", "x");
    // Runs the game as a process of its own, since the clean-up is checked as part of its start.
    ASSERT_EQ(testing_support::RunGrumbo("--headless --scene 0 --seconds 0.05 --data-dir " +
                                         dir.path().string()),
              0);
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.json.tmp"));
    EXPECT_FALSE(fs::exists(dir.path() / "data.dat.tmp"));
    EXPECT_EQ(nlohmann::json::parse(ReadFile(dir.path() / "prefs.json"))["TopScore"], 600);
}

TEST(Prefs, ADamagedStoreIsLoggedSetAsideAndTheLastGoodCopyRead) {
    // Cut short, the wrong kind of root, the wrong kind of value, not JSON, above and below the
    // range of a 32-bit int (-2147483649 is one under its lowest value), and a fraction. One bad
    // value makes the whole store count as damaged.
    const char* damaged[] = {"{\"TopScore\": 9",
                             "[1,2]",
                             "{\"TopScore\": \"x\"}",
                             "\x01\x02",
                             "{\"TopScore\": 99999999999}",
                             "{\"TopScore\": -2147483649}",
                             "{\"TopScore\": 1.5}"};
    for (bool withCopy : {false, true}) {
        for (const char* bytes : damaged) {
            TestEngine e(kFixtures);
            WriteFile(e.dataDir() / "prefs.json", bytes);
            if (withCopy) WriteFile(e.dataDir() / "prefs.json.bak", StoreText(4200));
            Prefs p;
            p.Open(e.dataDir(), e->stores);
            EXPECT_EQ(p.GetInt("TopScore", -1), withCopy ? 4200 : -1) << bytes;
            EXPECT_EQ(ReadFile(e.dataDir() / "prefs.json.damaged-1"), bytes);
            auto logs = e.Events("log");
            ASSERT_EQ(logs.size(), 1u) << bytes;
            const std::string text = logs[0]["text"];
            EXPECT_NE(text.find("damaged"), std::string::npos) << text;
            EXPECT_EQ(text.find("last good copy") != std::string::npos, withCopy) << text;
            p.SetInt("TopScore", 5);  // writing afresh keeps the damaged copy
            e->FlushStores();
            EXPECT_EQ(ReadFile(e.dataDir() / "prefs.json.damaged-1"), bytes);
            EXPECT_EQ(ReadFile(e.dataDir() / "prefs.json"), StoreText(5));
        }
    }
}

// The recovered contents become the store at once, so no later start loses them: not the
// next start (which would find no store), nor its first write (which would replace the copy).
TEST(Prefs, TheLastGoodCopyIsWrittenBackAndEveryLaterStartReadsIt) {
    const char* stores[] = {"{\"TopScore\": 9", nullptr};  // damaged, or gone
    for (const char* store : stores) {
        TestEngine e(kFixtures);
        if (store) WriteFile(e.dataDir() / "prefs.json", store);
        WriteFile(e.dataDir() / "prefs.json.bak", StoreText(50000));
        for (int start = 1; start <= 3; ++start) {
            Prefs p;
            p.Open(e.dataDir(), e->stores);
            EXPECT_EQ(p.GetInt("TopScore"), 50000) << "start " << start;
            e->FlushStores();
            auto top = [&](const char* file) {
                // A text that does not parse ends up as -1, so a broken file shows as a wrong
                // score instead of an exception.
                auto j = nlohmann::json::parse(ReadFile(e.dataDir() / file), nullptr, false);
                return j.is_object() ? j.value("TopScore", -1) : -1;
            };
            EXPECT_EQ(top("prefs.json"), 50000) << "start " << start;
            p.SetInt("sound", 1);
            e->FlushStores();
            // The write for 'sound' must not cost the copy its recovered score.
            EXPECT_EQ(top("prefs.json.bak"), 50000) << "start " << start;
        }
        EXPECT_EQ(e.Events("log").size(), 1u) << "only the first start finds a fault";
    }
}

// Runs `body` as a user that a root-owned file of mode 600 shuts out: as "nobody" in a
// child process when the test runs as root. True when `body` returned true.
bool AsAnotherUser(const std::function<bool()>& body) {
    if (::geteuid() != 0) return body();
    const pid_t child = ::fork();
    // The group changes first, because setgid would be refused once the process is no longer root.
    // _exit ends the child without the exit handlers it inherited from the test program.
    if (child == 0) ::_exit(::setgid(65534) == 0 && ::setuid(65534) == 0 && body() ? 0 : 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(Prefs, AStoreThatExistsButCannotBeReadIsLoggedAndNeverOverwritten) {
    TempDir dir;
    const fs::path file = dir.path() / "prefs.json";
    // The modes set below depend on who runs the test: an owner other than root could still read a
    // 0600 file, so it gets 0000, while root is stopped by neither and needs the other user.
    WriteFile(file, StoreText(900));
    ::chmod(dir.path().c_str(), 0777);  // others may replace files here, as in a shared folder
    ::chmod(file.c_str(), ::geteuid() == 0 ? 0600 : 0000);
    // The other user may not reach the checkout (a private parent folder): give it a copy.
    const fs::path assets = dir.path() / "assets";
    fs::copy(kFixtures, assets, fs::copy_options::recursive);
    // The body returns its verdict instead of using EXPECT, since a failure recorded in a forked
    // child would stay in that child's memory.
    const bool ok = AsAnotherUser([&dir, &assets] {
        TestEngine e(assets);
        Prefs p;
        p.Open(dir.path(), e->stores);
        p.SetInt("TopScore", 5);
        e->FlushStores();
        auto logs = e.Events("log");
        return p.GetInt("TopScore") == 5 && logs.size() == 1 &&
               logs[0]["text"].get<std::string>().find("cannot be read") != std::string::npos;
    });
    EXPECT_TRUE(ok) << "read as damage, logged once, this run's value kept in memory";
    ::chmod(file.c_str(), 0600);
    EXPECT_EQ(ReadFile(file), StoreText(900));
}

TEST(Prefs, AtomicWriteFailsCleanlyWhenTheFolderIsMissing) {
    TestEngine e(kFixtures);
    EXPECT_FALSE(WriteFileAtomic(e.dataDir() / "missing" / "f.json", "x"));
    EXPECT_TRUE(WriteFileAtomic(e.dataDir() / "f.json", "abc"));
    EXPECT_EQ(ReadFile(e.dataDir() / "f.json"), "abc");
}

TEST(StoreWriter, WritesWithoutAFlushAndReportsFailures) {
    TempDir dir;
    StoreWriter w(std::chrono::milliseconds(20));
    w.Put(dir.path() / "a", "one", "a failed");
    // Takes the place of the text still waiting for the same file, so 'one' need not reach the
    // disk.
    w.Put(dir.path() / "a", "two", "a failed");
    w.Put(dir.path() / "missing" / "b", "x", "b failed");
    // Polls for up to 5 s (500 * 10 ms) instead of flushing, to show that the write starts by
    // itself after the delay.
    for (int i = 0; i < 500 && !fs::exists(dir.path() / "a"); ++i) ::usleep(10000);
    EXPECT_EQ(ReadFile(dir.path() / "a"), "two");
    // Flush gives back the messages of writes that failed; the one for 'a' went through, so its
    // message is not in the list.
    EXPECT_EQ(w.Flush(), std::vector<std::string>{"b failed"});
    EXPECT_FALSE(w.Queued(dir.path() / "a"));
}

TEST(StoreWriter, WriteNowStartsAWriteThatWouldWaitLonger) {
    TempDir dir;
    // Far longer than the polling below lasts, so a file that shows up in time is there because of
    // WriteNow.
    StoreWriter w(std::chrono::minutes(5));
    w.Put(dir.path() / "a", "one", "a failed");
    EXPECT_EQ(w.Queued(dir.path() / "a"), "one");  // what the file will hold
    EXPECT_FALSE(fs::exists(dir.path() / "a"));
    w.WriteNow();
    // WriteNow does not wait for the write to finish, so the file may appear a moment after it
    // returns.
    for (int i = 0; i < 500 && !fs::exists(dir.path() / "a"); ++i) ::usleep(10000);
    EXPECT_EQ(ReadFile(dir.path() / "a"), "one");
}

}  // namespace
