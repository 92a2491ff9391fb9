/*
 * Runs the game's command line once for each clip the library names, decodes the WAV left in a
 * temporary folder and compares it sample by sample with the library's in-memory render of the
 * same clip. An unknown clip must instead exit with 1 and print a single line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/audio/ClipLibrary.h"
#include "support/TestEngine.h"

// A clip rendered with --render-sound is a WAV file of the clip as the game plays it.

namespace {

using testing_support::ReadFile;
using testing_support::RunGrumbo;
using testing_support::TempDir;

// Goes from the highest byte down, so the byte at the lowest address ends up least significant: 44
// AC 00 00 gives 0xAC44, which is 44100. The uint8_t cast keeps bytes from 0x80 up from being
// sign-extended.
uint32_t Le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
}

struct Wav {
    int channels = 0, rate = 0, bits = 0;
    std::vector<float> samples;
};

// Accepts just a plain 44-byte header whose two size fields match the length of the file.
// Otherwise the Wav comes back with zero channels, which the caller's checks then report.
Wav Parse(const std::string& b) {
    Wav w;
    if (b.size() < 44 || b.compare(0, 4, "RIFF") || b.compare(8, 8, "WAVEfmt ") ||
        b.compare(36, 4, "data") || Le(b, 4, 4) != b.size() - 8 || Le(b, 40, 4) != b.size() - 44)
        return w;
    w.channels = static_cast<int>(Le(b, 22, 2));
    w.rate = static_cast<int>(Le(b, 24, 4));
    w.bits = static_cast<int>(Le(b, 34, 2));
    for (size_t i = 44; i + 1 < b.size(); i += 2)
        w.samples.push_back(static_cast<int16_t>(Le(b, i, 2)) / 32767.f);
    return w;
}

TEST(RenderSound, EveryClipIsAWavOfItsOwnLengthWithoutOffset) {
    engine::audio::ClipLibrary lib;
    lib.Load(GRUMBO_DATA_DIR);
    TempDir dir;
    for (const std::string& name : lib.Names()) {
        SCOPED_TRACE(name);
        const std::string file = (dir.path() / (name + ".wav")).string();
        std::string out;
        ASSERT_EQ(RunGrumbo("--render-sound " + name + " " + file, &out), 0) << out;
        const Wav w = Parse(ReadFile(file));
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.rate, 44100);
        EXPECT_EQ(w.bits, 16);
        const std::vector<float> want = lib.Render(name);
        ASSERT_EQ(w.samples.size(), want.size());
        float worst = 0;
        // Samples beyond full scale do not fit in 16 bits, so the render is clamped before
        // comparing.
        for (size_t i = 0; i < want.size(); ++i)
            worst = std::max(worst, std::fabs(w.samples[i] - std::clamp(want[i], -1.f, 1.f)));
        EXPECT_LT(worst, 1.f / 32767);  // the clip's own samples, rounded to 16 bits
        double sum = 0;
        for (float v : w.samples) sum += v;
        EXPECT_LT(std::fabs(sum / double(w.samples.size())), 0.01);  // no steady offset
    }
}

TEST(RenderSound, UnknownClipIsOneLine) {
    TempDir dir;
    std::string out;
    EXPECT_EQ(RunGrumbo("--render-sound nothing " + (dir.path() / "x.wav").string(), &out), 1);
    EXPECT_EQ(out, "grumbo: no sound clip 'nothing' (data/sounds/nothing.json)\n");
}

}  // namespace
