/*
 * Runs SaveManager::LoadFile against a real data folder and checks three things: the static
 * fields, the bytes on disk and the number of log events. Each test gets its own TestEngine, which
 * resets the static state and supplies an empty folder. Writes are queued, so a test calls
 * FlushStores before it looks at a file that LoadFile should have written. Fields and SetFields
 * move the four static fields as one PlayerData, so they can be compared in one step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "services/PlayerData.h"
#include "services/SaveManager.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TestEngine;
using testing_support::WriteFile;

const std::string kFixtures = std::string(GRUMBO_TEST_FIXTURES) + "/state";

PlayerData Fields() {
    return {SaveManager::level, SaveManager::highScore, SaveManager::audioEnabled,
            SaveManager::playCounts};
}

void SetFields(const PlayerData& d) {
    SaveManager::level = d.level;
    SaveManager::highScore = d.highScore;
    SaveManager::audioEnabled = d.audioEnabled;
    SaveManager::playCounts = d.playCounts;
}

class SaveManagerTest : public ::testing::Test {
protected:
    // Built anew for each test, before its body runs, so fields set by one test do not reach the
    // next.
    TestEngine e{kFixtures};
    fs::path file() const { return e.dataDir() / "data.dat"; }
    // Counts every log event since the engine started, so tests with several loads compare against
    // an earlier count.
    size_t Logs() { return e.Events("log").size(); }
    // Counts the engine's trace file too, as it lives in the same folder. Only a comparison of two
    // counts means anything.
    size_t FilesInDataDir() const {
        size_t n = 0;
        for ([[maybe_unused]] auto& entry : fs::directory_iterator(e.dataDir())) ++n;
        return n;
    }
};

TEST_F(SaveManagerTest, FirstLoadCreatesTheFileAndReadsItBack) {
    ASSERT_FALSE(fs::exists(file()));
    SaveManager::LoadFile();
    // Values unlike the stored ones, so the next check passes only if the second load really reads
    // the record back.
    SetFields({1, 2, 1, 4});
    SaveManager::LoadFile();  // reads the record still on its way to the disk
    EXPECT_EQ(Fields(), (PlayerData{0, 0, 1, 0}));
    e->FlushStores();
    EXPECT_EQ(ReadFile(file()), PlayerData{}.ToNrbf());
    EXPECT_EQ(Fields(), (PlayerData{0, 0, 1, 0}));
    EXPECT_EQ(Logs(), 0u);
}

TEST_F(SaveManagerTest, LaterLoadsReadTheFileAndWriteNothing) {
    const std::string stored = PlayerData{7, 5000, 0, 3}.ToNrbf();
    WriteFile(file(), stored);
    // The time and the file count catch what equal bytes would hide: a rewrite with the same
    // content, or a helper file left beside it.
    const auto written = fs::last_write_time(file());
    const size_t files = FilesInDataDir();
    for (int i = 0; i < 2; ++i) {
        SetFields({1, 2, 1, 4});
        SaveManager::LoadFile();
        EXPECT_EQ(Fields(), (PlayerData{7, 5000, 0, 3}));
    }
    EXPECT_EQ(ReadFile(file()), stored);
    EXPECT_EQ(fs::last_write_time(file()), written);
    EXPECT_EQ(FilesInDataDir(), files);
}

TEST_F(SaveManagerTest, ADeletedFileIsWrittenAfreshFromTheCurrentFields) {
    SaveManager::LoadFile();
    e->FlushStores();
    fs::remove(file());
    // A missing file is filled from these values, not from the defaults, and the load leaves them
    // in place.
    SetFields({4, 900, 0, 2});
    SaveManager::LoadFile();
    e->FlushStores();
    std::string error;
    EXPECT_EQ(PlayerData::FromNrbf(ReadFile(file()), error), (PlayerData{4, 900, 0, 2}));
    EXPECT_EQ(Fields(), (PlayerData{4, 900, 0, 2}));
}

TEST_F(SaveManagerTest, AFaultyFileLeavesTheFieldsAndTheFileAsTheyWere) {
    const std::string good = PlayerData{9, 7000, 0, 5}.ToNrbf();
    std::vector<std::string> damaged;
    // Cuts the 173-byte record at 0, 7, 14 and so on up to 168 bytes, so the first damaged file is
    // empty.
    for (size_t n = 0; n < good.size(); n += 7) damaged.push_back(good.substr(0, n));
    std::string otherClass = good;
    // The new name has the same length, so the length byte stays right and only the class name is
    // wrong.
    otherClass.replace(otherClass.find("PlayerData"), 10, "PlayerDate");
    damaged.push_back(otherClass);
    std::string flipped = good;
    // Replaces the message end byte, 0B, with another record type.
    flipped[good.size() - 1] = 0x0A;
    damaged.push_back(flipped);
    damaged.push_back(good + good);
    damaged.push_back(std::string(1 << 20, '\0'));  // far too large to be a save file

    // Differs from the good record in all four fields, so even a partly applied read would show.
    const PlayerData before{1, 2, 1, 3};
    for (const std::string& bytes : damaged) {
        WriteFile(file(), bytes);
        SetFields(before);
        const size_t logs = Logs();
        SaveManager::LoadFile();
        EXPECT_EQ(Fields(), before) << bytes.size() << " bytes";
        EXPECT_EQ(ReadFile(file()), bytes) << bytes.size() << " bytes";
        // Exactly one more line per file: a failure is neither silent nor reported twice.
        EXPECT_EQ(Logs(), logs + 1) << "one log line for a faulty file of " << bytes.size();
    }
    const auto last = e.Events("log").back()["text"].get<std::string>();
    // rfind with position 0 matches only at the start, so the message must begin with the file
    // name.
    EXPECT_EQ(last.rfind("data.dat: ", 0), 0u) << last;
}

TEST_F(SaveManagerTest, AFileThatCannotBeCreatedOrOpenedIsLogged) {
    SetFields({2, 3, 0, 4});
    SaveManager::fileName = "no-such-folder/data.dat";
    SaveManager::LoadFile();
    // The write is queued, so its failure is sure to be in the log only after the flush.
    e->FlushStores();
    EXPECT_FALSE(fs::exists(e.dataDir() / "no-such-folder"));
    EXPECT_EQ(Logs(), 1u);

    SaveManager::fileName = "data.dat";
    // The path now exists but cannot be read as a file, which takes LoadFile down the failure path
    // for opening instead of creating.
    fs::create_directory(file());  // a folder where the file belongs
    SaveManager::LoadFile();
    EXPECT_TRUE(fs::is_directory(file()));
    EXPECT_EQ(Logs(), 2u);
    EXPECT_EQ(Fields(), (PlayerData{2, 3, 0, 4}));
}

}  // namespace
