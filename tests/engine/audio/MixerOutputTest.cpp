#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <thread>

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

// Rendered clips are kept in the data folder and read back by the next run; a kept copy
// of the wrong length (cut short by a full disk) is made afresh. Clips not kept are made on
// the output's own thread once played, so the test waits for their copies.
TEST(MixerOutput, KeepsRenderedClipsAndReadsThemBack) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ClipLibrary lib;
    lib.Load(GRUMBO_DATA_DIR);
    testing_support::TempDir dir;
    std::mutex mutex;
    std::set<std::string> kept;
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
        return out;
    };
    open(lib.Names().size()).reset();
    ASSERT_EQ(kept.size(), lib.Names().size());
    for (const std::string& name : lib.Names()) {
        ASSERT_TRUE(kept.contains(lib.KeptName(name))) << name;
        EXPECT_EQ(std::filesystem::file_size(dir.path() / lib.KeptName(name)),
                  lib.SampleCountOf(name) * sizeof(int16_t));
    }
    std::filesystem::resize_file(dir.path() / lib.KeptName("win"), 100);
    open(1).reset();
    EXPECT_EQ(kept, std::set<std::string>{lib.KeptName("win")});
}

}  // namespace
