#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <variant>
#include <vector>

namespace engine::audio {

/// Samples per second of every synthesised clip (mono, floats in -1..1).
constexpr int kSampleRate = 44100;

enum class Wave { Square, Triangle, Saw, Sine, Noise };

struct Vibrato {
    double depth = 0;  // semitones either way
    double rate = 0;   // Hz
};

/// A pitch change at `at` seconds: the frequency is multiplied by `ratio`.
struct Jump {
    double at = 0;
    double ratio = 1;
};

/// One synthesised tone with a pitch sweep and a volume envelope, in the manner of the
/// classic effect generators. Times in seconds, frequencies in Hz.
struct Tone {
    Wave wave = Wave::Square;
    double duty = 0.5;       // square waves: share of the period spent high
    double dutySweep = 0;    // change of duty per second
    double frequency = 440;  // at the start
    double slide = 0;        // octaves per second (negative falls)
    double deltaSlide = 0;   // change of slide per second
    Vibrato vibrato;
    std::vector<Jump> jumps;  // in time order
    double repeat = 0;        // > 0: the pitch sweep and jumps start over this often
    double attack = 0.005, sustain = 0.1, decay = 0.1;
    double punch = 0;     // extra level at the start of the sustain, fading through it
    double lowPass = 0;   // one-pole cut-off in Hz; 0: off
    double highPass = 0;  // 0: off
    double volume = 0.5;
    double delay = 0;   // seconds of silence before the tone (in a layered effect)
    unsigned seed = 1;  // noise pattern

    double Length() const { return delay + attack + sustain + decay; }
};

/// A sound effect: one or more tones sounding together.
struct Effect {
    std::vector<Tone> layers;
};

/// Note envelope of a song voice: rise, fall to the sustain level, fade out by the
/// note's end (the release sits inside the note, so a looped song has no click).
struct NoteEnvelope {
    double attack = 0.005, decay = 0.05, sustain = 0.7, release = 0.03;
};

enum class Drum { Kick, Snare, Hat };

/// One event of a voice: a note held for `steps` steps (midi < 0 for a drum hit).
struct Note {
    int step = 0;
    int steps = 1;
    int midi = -1;
    Drum drum = Drum::Kick;
};

struct Voice {
    bool drums = false;
    Wave wave = Wave::Square;
    double duty = 0.5;
    double volume = 0.3;
    double lowPass = 0;
    Vibrato vibrato;
    NoteEnvelope envelope;
    int length = 0;  // steps; the voice repeats to fill the song
    std::vector<Note> notes;
};

/// A chiptune loop written as note data.
struct Song {
    double tempo = 120;    // beats per minute
    int stepsPerBeat = 4;  // a note token lasts one step
    double volume = 1;
    bool loop = true;  // tails of the last notes wrap to the start; else the clip rings out
    int steps = 0;     // the longest voice; every voice repeats to fill it
    std::vector<Voice> voices;

    double StepSeconds() const { return 60.0 / (tempo * stepsPerBeat); }
};

using SoundDesc = std::variant<Effect, Song>;

/// Reads one clip description; throws DataError naming `file` and the fault.
SoundDesc ParseSound(const nlohmann::json& j, const std::string& file);

/// Length of the synthesised clip in samples.
size_t SampleCount(const SoundDesc& d);

/// Longest tail of a drum hit, in seconds: a one-shot song lasts this much longer.
constexpr double kDrumTail = 0.25;

}  // namespace engine::audio
