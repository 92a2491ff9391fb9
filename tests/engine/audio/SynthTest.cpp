/*
 * Checks that JSON sound descriptions become the right samples and that faulty ones are refused.
 * The synthesis tests send a JSON string through ParseSound and Synthesise, then measure the float
 * samples: their count gives the length, rising zero crossings the pitch and the largest absolute
 * value the loudness. The file tests go through ClipLibrary with a sounds folder in a temporary
 * directory, since error messages and kept names depend on the file loaded. Times are in seconds
 * and become sample indexes through kSampleRate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Synth.h"
#include "engine/core/Data.h"
#include "support/CaseName.h"
#include "support/TestEngine.h"

using namespace engine;
using namespace engine::audio;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// The text is parsed in memory, so "test.json" is only the source name given to ParseSound and no
// such file is needed.
std::vector<float> Render(const std::string& json) {
    return Synthesise(ParseSound(nlohmann::json::parse(json), "test.json"));
}

double Seconds(const std::vector<float>& s) {
    return static_cast<double>(s.size()) / kSampleRate;
}

// Frequency from the rising zero crossings between `from` and `to` seconds.
double Pitch(const std::vector<float>& s, double from, double to) {
    // Both ends must lie inside the samples, since b is not clamped here as the end is in PeakIn.
    // The loop starts at a + 1 because each step looks back one sample.
    const auto a = static_cast<size_t>(from * kSampleRate),
               b = static_cast<size_t>(to * kSampleRate);
    int crossings = 0;
    size_t first = 0, last = 0;
    for (size_t i = a + 1; i < b; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) {
            if (crossings++ == 0) first = i;
            last = i;
        }
    // n crossings enclose n - 1 whole periods, so the span runs from first to last crossing; using
    // the whole window would count part periods. At 440 Hz, 0.6 s holds about 264 crossings, or
    // 263 periods. Fewer than two crossings give 0 instead of a division by zero.
    return crossings > 1 ? (crossings - 1) * double(kSampleRate) / double(last - first) : 0;
}

// Largest |sample| in [from, to) seconds.
double PeakIn(const std::vector<float>& s, double from, double to) {
    // An empty window, or one past the end of the samples, therefore reads as silence.
    double peak = 0;
    for (auto i = static_cast<size_t>(from * kSampleRate);
         i < std::min(s.size(), size_t(to * kSampleRate)); ++i)
        peak = std::max(peak, double(std::fabs(s[i])));
    return peak;
}

// The first layer lasts 0.1 + 0.2 + 0.3 = 0.6 s; the second ends at 0.7 + 0.1 + 0.1 + 0.2 = 1.1 s
// and so sets the length. The loud window, 0.8 to 0.9 s, is the second layer's sustain.
TEST(Synth, EffectLengthIsItsLongestLayerWithItsDelay) {
    auto s = Render(R"({"type": "effect", "layers": [
        {"envelope": {"attack": 0.1, "sustain": 0.2, "decay": 0.3}},
        {"delay": 0.7, "envelope": {"attack": 0.1, "sustain": 0.1, "decay": 0.2}}]})");
    EXPECT_EQ(s.size(), size_t(1.1 * kSampleRate));
    EXPECT_EQ(PeakIn(s, 0.61, 0.69), 0);  // the first layer is over, the second not begun
    EXPECT_GT(PeakIn(s, 0.8, 0.9), 0.3);
}

TEST(Synth, SongLengthIsItsStepsAndAOneShotRingsOut) {
    // 120 beats a minute, 4 steps a beat: 8 steps are one second.
    const char* loop =
        R"({"type": "song", "tempo": 120, "voices": [{"notes": "C4 - - - E4 - - -"}]})";
    EXPECT_EQ(Render(loop).size(), size_t(kSampleRate));
    // A kick on the last step rings past the end: a one-shot keeps the tail after its
    // end, a loop folds it onto its start.
    auto kicks = [](const char* loop, const char* notes) {
        // The loop argument is pasted in without quotes, so it must be the JSON word true or
        // false.
        return Render(std::string(R"({"type": "song", "tempo": 120, "loop": )") + loop +
                      R"(, "voices": [{"drums": true, "notes": ")" + notes + R"("}]})");
    };
    // The eighth step starts at 0.875 s, so a kick there has 0.125 s before the song's end and the
    // rest of it must show after 1.0 s.
    auto once = kicks("false", "k . . . . . . k");
    EXPECT_GT(Seconds(once), 1.0);
    EXPECT_GT(PeakIn(once, 1.0, 1.05), 0.01);
    // A single kick is the reference for the first tenth of a second. The one-shot must match it
    // sample for sample, as its second kick comes later; the loop must differ, as that kick's tail
    // is mixed in there.
    auto lone = kicks("false", "k . . . . . . .");
    EXPECT_TRUE(std::equal(lone.begin(), lone.begin() + kSampleRate / 10, once.begin()));
    auto looped = kicks("true", "k . . . . . . k");
    EXPECT_EQ(looped.size(), size_t(kSampleRate));
    EXPECT_FALSE(std::equal(lone.begin(), lone.begin() + kSampleRate / 10, looped.begin()));
}

struct PitchCase {
    const char* note;
    double hz;
};

class NotePitch : public ::testing::TestWithParam<PitchCase> {};

// The note is held for four steps, one second at this tempo, and measured from 0.2 to 0.8 s to
// keep clear of its start and fade. The 0.5% tolerance is 2.2 Hz at A4, far less than the 6%
// between neighbouring semitones, so a wrong note cannot pass.
TEST_P(NotePitch, NoteNameGivesItsFrequency) {
    const std::string json =
        std::string(R"({"type": "song", "tempo": 60, "voices": [{"wave": "sine", "notes": ")") +
        GetParam().note + R"( - - -"}]})";
    EXPECT_NEAR(Pitch(Render(json), 0.2, 0.8), GetParam().hz, GetParam().hz * 0.005);
}

INSTANTIATE_TEST_SUITE_P(Notes, NotePitch,
                         ::testing::Values(PitchCase{"A4", 440}, PitchCase{"C4", 261.63},
                                           PitchCase{"F#5", 739.99}, PitchCase{"Bb3", 233.08},
                                           PitchCase{"A2", 110}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so a note
                             // such as "F#5" cannot be used as it stands.
                             return testing_support::CaseName(info.param.note);
                         });

TEST(Synth, TransposeAndSlideMovePitch) {
    auto up = Render(
        R"({"type": "song", "tempo": 60, "voices": [{"wave": "sine", "transpose": 12, "notes": "A4 - - -"}]})");
    EXPECT_NEAR(Pitch(up, 0.2, 0.8), 880, 5);
    // One octave a second upward from 200 Hz: about 283 Hz half a second in.
    auto slide = Render(R"({"type": "effect", "wave": "sine", "frequency": 200, "slide": 1,
        "envelope": {"attack": 0.01, "sustain": 0.98, "decay": 0.01}})");
    // The window is centred on 0.5 s, where 200 * 2^0.5 is 282.8 Hz. The pitch climbs from about
    // 273 to 293 Hz across it, and the count averages that out.
    EXPECT_NEAR(Pitch(slide, 0.45, 0.55), 200 * std::exp2(0.5), 6);
}

TEST(Synth, HeldNoteSoundsOnceWhileRepeatedNotesStrikeAgain) {
    // A square wave's |sample| is its envelope: a held note stays up across the step
    // boundary (0.25 s), four notes each fade to silence before the next.
    auto held = Render(R"({"type": "song", "tempo": 60, "voices": [{"notes": "C5 - - -"}]})");
    auto struck = Render(R"({"type": "song", "tempo": 60, "voices": [{"notes": "C5 C5 C5 C5"}]})");
    // Takes the lowest level within 2 ms either side of t, so a short dip is found even if it
    // misses t itself.
    auto minAround = [](const std::vector<float>& s, double t) {
        double m = 1;
        for (auto i = size_t((t - 0.002) * kSampleRate); i < size_t((t + 0.002) * kSampleRate); ++i)
            m = std::min(m, double(std::fabs(s[i])));
        return m;
    };
    EXPECT_GT(minAround(held, 0.25), 0.1);
    EXPECT_LT(minAround(struck, 0.25), 0.02);
}

TEST(Synth, ShorterVoiceRepeatsToFillTheSong) {
    // A 4-step voice in a 16-step song sounds at steps 0, 4, 8 and 12 (0.25 s a step).
    auto s = Render(R"({"type": "song", "tempo": 60, "voices": [
        {"notes": ". . . . . . . . . . . . . . . ."},
        {"notes": "C5 . . ."}]})");
    // The all-rest voice sets the length to 16 steps, 4 s. Each C5 fills one 0.25 s step, so the
    // silent window opens 0.05 s after it and closes before the next repeat.
    for (double start : {0.0, 1.0, 2.0, 3.0}) {
        EXPECT_GT(PeakIn(s, start, start + 0.2), 0.1) << start;
        EXPECT_EQ(PeakIn(s, start + 0.3, start + 0.95), 0) << start;
    }
}

// The vectors are compared sample by sample, so noise must depend on the description and its seed
// alone, not on state left by an earlier rendering.
TEST(Synth, SameDescriptionGivesTheSameSamples) {
    const char* noisy = R"({"type": "effect", "wave": "noise", "frequency": 3000})";
    EXPECT_EQ(Render(noisy), Render(noisy));
    EXPECT_NE(Render(noisy),
              Render(R"({"type": "effect", "wave": "noise", "frequency": 3000, "seed": 9})"));
}

struct BadSound {
    const char* name;
    const char* json;
    const char* says;
};

// GoogleTest finds this by argument lookup, so it must stay in the same namespace as BadSound;
// failures then show the case name instead of raw bytes.
void PrintTo(const BadSound& c, std::ostream* os) {
    *os << c.name;
}

// Each row breaks one rule, and its last field is a piece of the message, not the whole. In
// VoiceDoesNotDivide, 3 steps do not go into 4; in TooLongSong, 20 beats a minute at one step a
// beat make 3 s a step, so 40 steps already fill 120 seconds.
const BadSound kBad[] = {
    {"NotJson", R"({"type": )", ""},
    {"NoType", R"({"wave": "sine"})", "\"type\""},
    {"UnknownWave", R"({"type": "effect", "wave": "organ"})", "\"wave\""},
    {"UnknownKey", R"({"type": "effect", "frequncy": 300})", "unknown key \"frequncy\""},
    {"VolumeTooHigh", R"({"type": "effect", "volume": 3})", "\"volume\""},
    {"NoLength", R"({"type": "effect", "envelope": {"attack": 0, "sustain": 0, "decay": 0}})",
     "no time"},
    {"JumpsOutOfOrder",
     R"({"type": "effect", "jumps": [{"at": 0.2, "ratio": 2}, {"at": 0.1, "ratio": 2}]})",
     "time order"},
    {"BadNote", R"({"type": "song", "voices": [{"notes": "C4 H4"}]})", "\"H4\""},
    {"NoteWithoutOctave", R"({"type": "song", "voices": [{"notes": "C#"}]})", "\"C#\""},
    {"BadDrum", R"({"type": "song", "voices": [{"drums": true, "notes": "k x"}]})", "\"x\""},
    {"NoVoices", R"({"type": "song", "voices": []})", "\"voices\""},
    {"EmptyVoice", R"({"type": "song", "voices": [{"notes": "| |"}]})", "at least one step"},
    {"VoiceDoesNotDivide",
     R"({"type": "song", "voices": [{"notes": "C4 D4 E4 F4"}, {"notes": "C3 D3 E3"}]})",
     "do not divide"},
    {"UnknownPattern", R"({"type": "song", "voices": [{"notes": "@verse"}]})", "\"verse\""},
    {"PatternInPattern",
     R"({"type": "song", "patterns": {"a": "C4", "b": "@a"}, "voices": [{"notes": "@b"}]})",
     "another pattern"},
    {"TooLongSong",
     R"({"type": "song", "tempo": 20, "stepsPerBeat": 1, "voices": [{"notes": "C4 - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -"}]})",
     "120 seconds"},
};

class BadSoundFile : public ::testing::TestWithParam<BadSound> {};

TEST_P(BadSoundFile, IsRefusedNamingTheFileAndFault) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "sounds");
    WriteFile(dir.path() / "sounds" / "Bad.json", GetParam().json);
    ClipLibrary lib;
    // Only DataError is caught: a parser exception of another type that got out of Load would fail
    // the test.
    try {
        lib.Load(dir.path());
        FAIL() << "loaded";
    } catch (const DataError& e) {
        const std::string msg = e.what();
        EXPECT_NE(msg.find("Bad.json"), std::string::npos) << msg;
        EXPECT_NE(msg.find(GetParam().says), std::string::npos) << msg;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, BadSoundFile, ::testing::ValuesIn(kBad),
                         [](const auto& info) { return std::string(info.param.name); });

// The length comes from the envelope, 0.01 + 0.04 + 0.2 = 0.25 s, and must agree with the rendered
// sample count. An unknown name gives a length of 0.
TEST(ClipLibrary, KnowsLengthsWithoutSynthesising) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "sounds");
    WriteFile(dir.path() / "sounds" / "ping.json",
              R"({"type": "effect", "envelope": {"attack": 0.01, "sustain": 0.04, "decay": 0.2}})");
    ClipLibrary lib;
    lib.Load(dir.path());
    EXPECT_TRUE(lib.Has("ping"));
    EXPECT_FALSE(lib.Has("pong"));
    EXPECT_DOUBLE_EQ(lib.Seconds("ping"), 0.25);
    EXPECT_EQ(lib.Seconds("pong"), 0);
    EXPECT_EQ(lib.Render("ping").size(), size_t(0.25 * kSampleRate));
    EXPECT_EQ(lib.SampleCountOf("ping"), size_t(0.25 * kSampleRate));
    // The kept copy's name follows the description: a changed one is made afresh.
    const std::string kept = lib.KeptName("ping");
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(kept.rfind("ping.", 0), 0u) << kept;
    lib.Load(dir.path());
    EXPECT_EQ(lib.KeptName("ping"), kept);
    // Only the decay changes, from 0.2 to 0.3, under the same file name; loading again must
    // replace the old description for the kept name to differ.
    WriteFile(dir.path() / "sounds" / "ping.json",
              R"({"type": "effect", "envelope": {"attack": 0.01, "sustain": 0.04, "decay": 0.3}})");
    lib.Load(dir.path());
    EXPECT_NE(lib.KeptName("ping"), kept);
}

}  // namespace
