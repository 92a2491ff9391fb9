#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::audio {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kDt = 1.0 / kSampleRate;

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
        phase_ += hz * kDt;
        phase_ -= std::floor(phase_);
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
                return std::sin(kTwoPi * phase_);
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

double VibratoFactor(const Vibrato& v, double t) {
    if (v.depth <= 0 || v.rate <= 0) return 1;
    return std::exp2(v.depth / 12 * std::sin(kTwoPi * v.rate * t));
}

double ToneEnvelope(const Tone& tone, double t) {
    if (t < tone.attack) return t / tone.attack;
    t -= tone.attack;
    if (t < tone.sustain) return 1 + tone.punch * (1 - t / tone.sustain);
    t -= tone.sustain;
    return tone.decay > 0 ? std::max(0.0, 1 - t / tone.decay) : 0;
}

double TonePitch(const Tone& tone, double t) {
    const double tp = tone.repeat > 0 ? std::fmod(t, tone.repeat) : t;
    double hz = tone.frequency * std::exp2(tone.slide * tp + 0.5 * tone.deltaSlide * tp * tp);
    for (const Jump& j : tone.jumps)
        if (tp >= j.at) hz *= j.ratio;
    return std::clamp(hz * VibratoFactor(tone.vibrato, t), 10.0, 20000.0);
}

void RenderTone(const Tone& tone, std::vector<float>& out) {
    Oscillator osc(tone.wave, tone.seed);
    OnePole low(tone.lowPass), high(tone.highPass);
    const auto first = static_cast<size_t>(std::llround(tone.delay * kSampleRate));
    const auto count =
        static_cast<size_t>(std::llround((tone.Length() - tone.delay) * kSampleRate));
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = i * kDt;
        const double duty = std::clamp(tone.duty + tone.dutySweep * t, 0.01, 0.99);
        double x = osc.Next(TonePitch(tone, t), duty);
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
double NoteLevel(const NoteEnvelope& e, double t, double length) {
    const double release = std::min(e.release, length);
    const double gate = length - release;
    auto held = [&](double u) {
        if (u < e.attack) return u / e.attack;
        u -= e.attack;
        if (u < e.decay) return 1 - (1 - e.sustain) * u / e.decay;
        return e.sustain;
    };
    if (t < gate) return held(t);
    return release > 0 ? held(gate) * std::max(0.0, 1 - (t - gate) / release) : 0;
}

double DrumSample(Drum d, double t, Noise& noise, OnePole& hp) {
    const double fade = std::max(0.0, 1 - t / kDrumTail);  // ends at zero: no click
    switch (d) {
        case Drum::Kick: {
            const double phase = 50 * t + 110 * 0.03 * (1 - std::exp(-t / 0.03));
            return std::sin(kTwoPi * phase) * std::exp(-t / 0.07) * fade;
        }
        case Drum::Snare:
            return (0.6 * hp.High(noise.Next()) * std::exp(-t / 0.05) +
                    0.4 * std::sin(kTwoPi * 185 * t) * std::exp(-t / 0.03)) *
                   fade;
        case Drum::Hat:
            return 0.5 * hp.High(noise.Next()) * std::exp(-t / 0.015) * fade;
    }
    return 0;
}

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
        if (s_.loop) i %= out_.size();
        if (i < out_.size()) out_[i] += static_cast<float>(x);
    }

    void RenderNote(const Voice& v, const Note& n, int step) {
        const size_t start = StepSample(step);
        const double gain = v.volume * s_.volume;
        if (n.midi < 0) {
            Noise noise(static_cast<unsigned>(step) * 2654435761u + 7);
            OnePole hp(n.drum == Drum::Hat ? 7000 : 1500);
            const auto count = static_cast<size_t>(kDrumTail * kSampleRate);
            for (size_t i = 0; i < count; ++i)
                Add(start + i, gain * DrumSample(n.drum, i * kDt, noise, hp));
            return;
        }
        const size_t count = StepSample(step + n.steps) - start;
        const double length = count * kDt;
        const double hz = MidiHz(n.midi);
        Oscillator osc(v.wave, static_cast<unsigned>(n.midi) + 1);
        OnePole low(v.lowPass);
        for (size_t i = 0; i < count; ++i) {
            const double t = i * kDt;
            double x = osc.Next(hz * VibratoFactor(v.vibrato, t), v.duty);
            if (v.lowPass > 0) x = low.Low(x);
            Add(start + i, gain * x * NoteLevel(v.envelope, t, length));
        }
    }

    const Song& s_;
    std::vector<float>& out_;
};

}  // namespace

std::vector<float> Synthesise(const SoundDesc& d) {
    std::vector<float> out(SampleCount(d), 0.f);
    if (out.empty()) return out;
    if (const auto* e = std::get_if<Effect>(&d)) {
        for (const Tone& t : e->layers) RenderTone(t, out);
    } else {
        SongRenderer(std::get<Song>(d), out).Run();
    }
    return out;
}

}  // namespace engine::audio
