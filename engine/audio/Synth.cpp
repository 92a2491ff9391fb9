#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/audio/DcBlocker.h"

namespace engine::audio {

// Per sample, everything is additions and multiplications: oscillators accumulate a phase
// in turns and read sines from a table, pitch slides and decays advance by a ratio per
// sample, and libm is called only per tone, per note and per repeat of a sweep.

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kDt = 1.0 / kSampleRate;

// ---- arithmetic without libm ----

constexpr int kSineBits = 14;
constexpr int kSineSize = 1 << kSineBits;

/// sin(2π·i/kSineSize), with two guard entries so a phase of exactly 1 still reads.
const std::array<double, kSineSize + 2>& SineTable() {
    static const auto table = [] {
        std::array<double, kSineSize + 2> t{};
        for (int i = 0; i < kSineSize + 2; ++i) t[i] = std::sin(kTwoPi * i / kSineSize);
        return t;
    }();
    return table;
}

/// sin(2π·turns) for turns in [0, 1], interpolated from the table.
double SinTurns(double turns) {
    static const auto& t = SineTable();
    const double x = turns * kSineSize;
    const int i = static_cast<int>(x);
    return t[i] + (x - i) * (t[i + 1] - t[i]);
}

/// A phase in turns after a step of less than one turn.
double Wrap(double turns) {
    return turns >= 1 ? turns - 1 : turns;
}

/// 2^x: a power of two from the exponent bits, times 2^(k/256) from a table, times a
/// short series for the rest (|f·ln 2| <= 0.0014, error below 1e-16).
double Exp2(double x) {
    static const auto table = [] {
        std::array<double, 256> t{};
        for (int k = 0; k < 256; ++k) t[k] = std::exp2(k / 256.0);
        return t;
    }();
    const auto n = static_cast<int64_t>(x * 256 + (x >= 0 ? 0.5 : -0.5));
    const double f = (x - static_cast<double>(n) / 256) * std::numbers::ln2;
    const double rest = 1 + f * (1 + f * (1 / 2.0 + f * (1 / 6.0 + f * (1 / 24.0))));
    const auto whole = static_cast<uint64_t>((n >> 8) + 1023);  // n >> 8 rounds down
    return table[n & 255] * rest * std::bit_cast<double>(whole << 52);
}

/// e^(-t/tau) for t = 0, dt, 2dt ...: one multiplication a sample.
class Decay {
public:
    explicit Decay(double tau) : step_(std::exp(-kDt / tau)) {}
    double value() const { return value_; }
    double step() const { return step_; }
    void Advance() { value_ *= step_; }

private:
    double step_;
    double value_ = 1;
};

/// Noise of its own (xorshift), so clips come out the same on every run and machine.
class Noise {
public:
    explicit Noise(unsigned seed) : s_(seed ? seed : 1) {}
    double Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<double>(s_) / 2147483648.0 - 1.0;
    }

private:
    uint32_t s_;
};

/// One-pole filter: smooths toward the input with the cut-off `hz`.
class OnePole {
public:
    explicit OnePole(double hz) : a_(hz > 0 ? 1 - std::exp(-kTwoPi * hz * kDt) : 1) {}
    double Low(double x) { return y_ += a_ * (x - y_); }
    double High(double x) { return x - Low(x); }

private:
    double a_;
    double y_ = 0;
};

/// A plain (not band-limited) oscillator; its noise is sample-and-hold, changing twice per
/// period, so noise has a pitch as in the classic effect generators.
class Oscillator {
public:
    Oscillator(Wave w, unsigned seed) : wave_(w), noise_(seed) { held_ = noise_.Next(); }

    double Next(double hz, double duty) {
        const double before = phase_;
        phase_ = Wrap(phase_ + hz * kDt);
        if (wave_ == Wave::Noise && (phase_ < before || (before < 0.5 && phase_ >= 0.5)))
            held_ = noise_.Next();
        switch (wave_) {
            case Wave::Square:
                return phase_ < duty ? 1.0 : -1.0;
            case Wave::Triangle:
                return 4 * std::fabs(phase_ - 0.5) - 1;
            case Wave::Saw:
                return 2 * phase_ - 1;
            case Wave::Sine:
                return SinTurns(phase_);
            case Wave::Noise:
                return held_;
        }
        return 0;
    }

private:
    Wave wave_;
    Noise noise_;
    double phase_ = 0;
    double held_ = 0;
};

/// The pitch factor of a vibrato, one sample after another.
class VibratoWave {
public:
    explicit VibratoWave(const Vibrato& v)
        : on_(v.depth > 0 && v.rate > 0), octaves_(v.depth / 12), step_(v.rate * kDt) {}
    double Next() {
        if (!on_) return 1;
        const double f = Exp2(octaves_ * SinTurns(phase_));
        phase_ = Wrap(phase_ + step_);
        return f;
    }

private:
    bool on_;
    double octaves_;
    double step_;  // turns a sample
    double phase_ = 0;
};

double ToneEnvelope(const Tone& tone, double t) {
    if (t < tone.attack) return t / tone.attack;
    t -= tone.attack;
    if (t < tone.sustain) return 1 + tone.punch * (1 - t / tone.sustain);
    t -= tone.sustain;
    return tone.decay > 0 ? std::max(0.0, 1 - t / tone.decay) : 0;
}

/// A tone's swept pitch before vibrato: frequency·2^(slide·tp + deltaSlide·tp²/2), times
/// the jumps passed, where tp is the time since the sweep last started over. The sweep
/// advances by a ratio a sample that itself changes by a fixed ratio.
class Sweep {
public:
    explicit Sweep(const Tone& tone) : tone_(tone) { StartAt(0); }

    double Next(double t) {
        if (tone_.repeat > 0 && t >= nextStart_) StartAt(t);
        const double tp = t - start_;
        double hz = hz_;
        for (const Jump& j : tone_.jumps)
            if (tp >= j.at) hz *= j.ratio;
        hz_ *= ratio_;
        ratio_ *= ratioStep_;
        return hz;
    }

private:
    void StartAt(double t) {
        if (tone_.repeat > 0) {
            start_ = t - std::fmod(t, tone_.repeat);
            nextStart_ = start_ + tone_.repeat;
        }
        const double tp = t - start_;
        auto octaves = [this](double u) {
            return tone_.slide * u + 0.5 * tone_.deltaSlide * u * u;
        };
        hz_ = tone_.frequency * std::exp2(octaves(tp));
        ratio_ = std::exp2(octaves(tp + kDt) - octaves(tp));
        ratioStep_ = std::exp2(tone_.deltaSlide * kDt * kDt);
    }

    const Tone& tone_;
    double start_ = 0;
    double nextStart_ = 0;
    double hz_ = 0, ratio_ = 1, ratioStep_ = 1;
};

void RenderTone(const Tone& tone, std::vector<float>& out) {
    Oscillator osc(tone.wave, tone.seed);
    OnePole low(tone.lowPass), high(tone.highPass);
    Sweep sweep(tone);
    VibratoWave vibrato(tone.vibrato);
    const auto first = static_cast<size_t>(std::llround(tone.delay * kSampleRate));
    const auto count =
        static_cast<size_t>(std::llround((tone.Length() - tone.delay) * kSampleRate));
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = i * kDt;
        const double duty = std::clamp(tone.duty + tone.dutySweep * t, 0.01, 0.99);
        const double hz = std::clamp(sweep.Next(t) * vibrato.Next(), 10.0, 20000.0);
        double x = osc.Next(hz, duty);
        if (tone.lowPass > 0) x = low.Low(x);
        if (tone.highPass > 0) x = high.High(x);
        out[first + i] += static_cast<float>(x * ToneEnvelope(tone, t) * tone.volume);
    }
}

// ---- songs ----

double MidiHz(int midi) {
    return 440.0 * std::exp2((midi - 69) / 12.0);
}

/// ADSR whose release ends exactly at `length`.
class NoteLevel {
public:
    NoteLevel(const NoteEnvelope& e, double length)
        : e_(e),
          release_(std::min(e.release, length)),
          gate_(length - release_),
          perAttack_(1 / e.attack),
          perDecay_(1 / e.decay),
          perRelease_(release_ > 0 ? 1 / release_ : 0),
          released_(Held(gate_)) {}

    double At(double t) const {
        if (t < gate_) return Held(t);
        return release_ > 0 ? released_ * std::max(0.0, 1 - (t - gate_) * perRelease_) : 0;
    }

private:
    double Held(double u) const {
        if (u < e_.attack) return u * perAttack_;
        u -= e_.attack;
        if (u < e_.decay) return 1 - (1 - e_.sustain) * u * perDecay_;
        return e_.sustain;
    }

    const NoteEnvelope& e_;
    double release_, gate_;
    double perAttack_, perDecay_, perRelease_;  // reciprocals: no division a sample
    double released_;                           // the level where the release begins
};

/// One drum hit, sample by sample from its start; every hit fades to zero by kDrumTail.
class DrumHit {
public:
    DrumHit(Drum d, unsigned seed)
        : drum_(d),
          noise_(seed),
          hp_(d == Drum::Hat ? 7000 : 1500),
          body_(BodyTau(d)),
          tone_(d == Drum::Kick ? 0.03 : 0.05),
          sweep_(0.03) {}

    double Next(double t) {
        // Ends at zero: no click.
        const double fade = std::max(0.0, 1 - t * (1 / kDrumTail));
        double x = 0;
        switch (drum_) {
            case Drum::Kick:
                // A pitch falling from 160 Hz to 50 Hz: phase 50t + 3.3(1 - e^(-t/0.03)).
                x = SinTurns(phase_) * body_.value();
                phase_ = Wrap(phase_ + 50 * kDt + 3.3 * sweep_.value() * (1 - sweep_.step()));
                break;
            case Drum::Snare:
                x = 0.6 * hp_.High(noise_.Next()) * tone_.value() +
                    0.4 * SinTurns(phase_) * body_.value();
                phase_ = Wrap(phase_ + 185 * kDt);
                break;
            case Drum::Hat:
                x = 0.5 * hp_.High(noise_.Next()) * body_.value();
                break;
        }
        body_.Advance();
        tone_.Advance();
        sweep_.Advance();
        return x * fade;
    }

private:
    static double BodyTau(Drum d) {
        return d == Drum::Kick ? 0.07 : d == Drum::Snare ? 0.03 : 0.015;
    }

    Drum drum_;
    Noise noise_;
    OnePole hp_;
    Decay body_;   // the sine of a kick or snare, the noise of a hat
    Decay tone_;   // the noise of a snare
    Decay sweep_;  // the falling pitch of a kick
    double phase_ = 0;
};

class SongRenderer {
public:
    SongRenderer(const Song& s, std::vector<float>& out) : s_(s), out_(out) {}

    void Run() {
        for (const Voice& v : s_.voices)
            for (int rep = 0; rep < s_.steps / v.length; ++rep)
                for (const Note& n : v.notes) RenderNote(v, n, rep * v.length + n.step);
    }

private:
    size_t StepSample(int step) const {
        return static_cast<size_t>(std::llround(step * s_.StepSeconds() * kSampleRate));
    }

    // A looping song wraps what rings past its end to its start, so the seam is smooth.
    void Add(size_t i, double x) {
        if (s_.loop)
            while (i >= out_.size()) i -= out_.size();
        if (i < out_.size()) out_[i] += static_cast<float>(x);
    }

    void RenderNote(const Voice& v, const Note& n, int step) {
        const size_t start = StepSample(step);
        const double gain = v.volume * s_.volume;
        if (n.midi < 0) {
            DrumHit hit(n.drum, static_cast<unsigned>(step) * 2654435761u + 7);
            const auto count = static_cast<size_t>(kDrumTail * kSampleRate);
            for (size_t i = 0; i < count; ++i) Add(start + i, gain * hit.Next(i * kDt));
            return;
        }
        const size_t count = StepSample(step + n.steps) - start;
        const double length = count * kDt;
        const double hz = MidiHz(n.midi);
        Oscillator osc(v.wave, static_cast<unsigned>(n.midi) + 1);
        OnePole low(v.lowPass);
        VibratoWave vibrato(v.vibrato);
        const NoteLevel level(v.envelope, length);
        for (size_t i = 0; i < count; ++i) {
            const double t = i * kDt;
            double x = osc.Next(hz * vibrato.Next(), v.duty);
            if (v.lowPass > 0) x = low.Low(x);
            Add(start + i, gain * x * level.At(t));
        }
    }

    const Song& s_;
    std::vector<float>& out_;
};

}  // namespace

namespace {

// Songs loop unless they say otherwise; effects never do.
bool Loops(const SoundDesc& d) {
    const auto* song = std::get_if<Song>(&d);
    return song && song->loop;
}

}  // namespace

std::vector<float> Synthesise(const SoundDesc& d) {
    std::vector<float> out(SampleCount(d), 0.f);
    if (out.empty()) return out;
    if (const auto* e = std::get_if<Effect>(&d)) {
        for (const Tone& t : e->layers) RenderTone(t, out);
    } else {
        SongRenderer(std::get<Song>(d), out).Run();
    }
    BlockDc(out, Loops(d));
    return out;
}

}  // namespace engine::audio
