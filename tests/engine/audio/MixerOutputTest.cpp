#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/ClipLibrary.h"

using namespace engine::audio;

namespace {

// The device path on SDL's dummy driver: every shipped clip becomes a mixer chunk and
// plays, loops, changes volume and stops on channels beyond the mixer's first block.
TEST(MixerOutput, OpensAndPlaysEveryClipOnTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ClipLibrary lib;
    lib.Load(GRUMBO_DATA_DIR);
    std::string error;
    auto out = OpenMixerOutput(lib, error);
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
    EXPECT_NE(OpenMixerOutput(lib, error), nullptr) << error;
}

}  // namespace
