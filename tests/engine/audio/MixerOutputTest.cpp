#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/StoreWriter.h"
#include "support/TestEngine.h"

using namespace engine::audio;

namespace {

// The device path on SDL's dummy driver: every shipped clip becomes a mixer chunk and
// plays, loops, changes volume and stops on channels beyond the mixer's first block.
TEST(MixerOutput, OpensAndPlaysEveryClipOnTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ClipLibrary lib;
    lib.Load(GRUMBO_DATA_DIR);
    std::string error;
    auto out = OpenMixerOutput(lib, {}, error);
    ASSERT_NE(out, nullptr) << error;
    int channel = 0;
    for (const std::string& name : lib.Names()) {
        out->Start(channel, name, 0.5f, channel % 2 == 0);
        out->SetVolume(channel, 0.25f);
        channel += 3;
    }
    for (int c = 0; c < channel; c += 3) out->Stop(c);
    out.reset();
    // The device closes with its output and opens again.
    EXPECT_NE(OpenMixerOutput(lib, {}, error), nullptr) << error;
}

// Rendered clips are kept in the data folder and read back by the next run. A kept copy
// that is there but cannot be used is reported once, made afresh and written over: cut
// short by a full disk, overwritten with noise of the same length, or not a plain file at
// all (a FIFO would block the open for good). Clips not kept are made on the output's own
// thread once played, so the test waits for their copies.
TEST(MixerOutput, KeepsRenderedClipsAndReadsThemBack) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ClipLibrary lib;
    lib.Load(GRUMBO_DATA_DIR);
    testing_support::TempDir dir;
    std::mutex mutex;
    std::set<std::string> kept;
    std::vector<std::string> faults;
    auto open = [&](size_t made) {
        kept.clear();
        KeptClips k{dir.path(), [&](const std::filesystem::path& file, std::string bytes) {
                        std::lock_guard lock(mutex);
                        kept.insert(file.filename().string());
                        engine::WriteFileAtomic(file, bytes);
                    }};
        std::string error;
        auto out = OpenMixerOutput(lib, std::move(k), error);
        EXPECT_NE(out, nullptr) << error;
        for (const std::string& name : lib.Names()) out->Start(0, name, 1, false);
        for (int i = 0; i < 2000; ++i) {  // at most 20 s
            {
                std::lock_guard lock(mutex);
                if (kept.size() >= made) break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        faults = out->TakeFaults();
        return out;
    };
    open(lib.Names().size()).reset();
    ASSERT_EQ(kept.size(), lib.Names().size());
    EXPECT_TRUE(faults.empty());
    const std::filesystem::path win = dir.path() / lib.KeptName("win");
    const std::string good = testing_support::ReadFile(win);
    open(0).reset();
    EXPECT_TRUE(kept.empty()) << "every clip read back";

    using Damage = std::function<void()>;
    const std::pair<const char*, Damage> damages[] = {
        {"cut short", [&] { std::filesystem::resize_file(win, 100); }},
        {"noise of the same length",
         [&] {
             std::string noise = good;
             for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 7919 + 13);
             testing_support::WriteFile(win, noise);
         }},
        {"a FIFO",
         [&] {
             std::filesystem::remove(win);
             ASSERT_EQ(::mkfifo(win.c_str(), 0600), 0);
         }},
    };
    for (const auto& [what, damage] : damages) {
        damage();
        open(1).reset();
        EXPECT_EQ(kept, std::set<std::string>{lib.KeptName("win")}) << what;
        ASSERT_EQ(faults.size(), 1u) << what;
        EXPECT_NE(faults[0].find(win.string()), std::string::npos) << faults[0];
        EXPECT_EQ(testing_support::ReadFile(win), good) << what << ": written over";
        open(0).reset();
        EXPECT_TRUE(kept.empty() && faults.empty()) << what << ": reported once";
    }
}

}  // namespace
