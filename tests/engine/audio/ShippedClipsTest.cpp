/*
 * Renders the clips of the game's data folder and measures their samples: loud enough, not
 * clipped, of a sensible length and without a jump at the ends. The library is loaded once and
 * shared by the tests. Two lists sort the names into single effects and loops, because the rules
 * for length and for the ends differ between them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/ClipLibrary.h"

using namespace engine::audio;

namespace {

// Every name the game plays or stops, and the menu's own music.
const std::set<std::string> kEffects = {
    "win",    "knock",      "playershot",     "playerjump", "playerdie",     "grumbofalldown",
    "beedie", "dropflower", "beechangecolor", "beeslice",   "addscoreflower"};
const std::set<std::string> kLoops = {"backgroundscenes1", "backgroundscenes2", "beegetflower",
                                      "grumbopreparefall", "getrocket",         "addscore",
                                      "mainmenu"};

struct Levels {
    // `peak` is the largest |sample|, `rms` the root of the mean square, and `seam` the step from
    // the last sample back to the first.
    double peak = 0, rms = 0, seam = 0;
};

// `s` must not be empty: its ends are read and its size is a divisor.
Levels Measure(const std::vector<float>& s) {
    Levels l;
    double sum = 0;
    for (float x : s) {
        l.peak = std::max(l.peak, double(std::fabs(x)));
        sum += double(x) * x;
    }
    l.rms = std::sqrt(sum / double(s.size()));
    l.seam = std::fabs(s.back() - s.front());
    return l;
}

class ShippedClips : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the files are read only once.
    static void SetUpTestSuite() { lib_.Load(GRUMBO_DATA_DIR); }
    static ClipLibrary lib_;
};
ClipLibrary ShippedClips::lib_;

TEST_F(ShippedClips, EverySoundNameHasAClip) {
    for (const auto* set : {&kEffects, &kLoops})
        for (const std::string& name : *set) EXPECT_TRUE(lib_.Has(name)) << name;
}

TEST_F(ShippedClips, EachIsAudibleAndNotClipped) {
    // Goes by the library's own names, so a clip that is in neither list is measured too.
    for (const std::string& name : lib_.Names()) {
        const std::vector<float> s = lib_.Render(name);
        ASSERT_EQ(s.size(), size_t(std::llround(lib_.Seconds(name) * kSampleRate))) << name;
        const Levels l = Measure(s);
        EXPECT_GT(l.rms, 0.01) << name << " is nearly silent";
        EXPECT_GT(l.peak, 0.1) << name << " is too quiet";
        // Full scale is 1, so a peak this close to it is taken for clipping.
        EXPECT_LT(l.peak, 0.98) << name << " clips";
    }
}

TEST_F(ShippedClips, EffectsAreShortAndLoopsAreWholeTracks) {
    for (const std::string& name : kEffects) {
        EXPECT_GE(lib_.Seconds(name), 0.05) << name;
        EXPECT_LE(lib_.Seconds(name), 4.0) << name;
    }
    for (const std::string& name : kLoops) {
        if (name == "addscore") continue;  // a short ticking loop
        EXPECT_GE(lib_.Seconds(name), 2.0) << name;
        EXPECT_LE(lib_.Seconds(name), 60.0) << name;
    }
}

// A loop must not click where it starts over, and no clip may start or end on a jump.
TEST_F(ShippedClips, LoopsJoinSmoothlyAndEffectsFadeOut) {
    // A loop needs only its two ends to match, so it may begin and end at 0.4. An effect has
    // silence around it, so each end must itself be near 0.
    for (const std::string& name : kLoops) EXPECT_LT(Measure(lib_.Render(name)).seam, 0.05) << name;
    for (const std::string& name : kEffects) {
        const std::vector<float> s = lib_.Render(name);
        EXPECT_LT(std::fabs(s.front()), 0.05) << name;
        EXPECT_LT(std::fabs(s.back()), 0.05) << name;
    }
}

}  // namespace
