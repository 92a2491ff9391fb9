/*
 * Turns a sound's JSON into a SoundDesc, either an Effect made of Tone layers or a Song made of
 * Voices, and fails with the file and place when a value is out of range. ParseSound picks the
 * branch by "type", Reader checks single values, and NoteReader turns note text into notes placed
 * by step. Limits that depend on several values, such as total length, are checked once those
 * values are read. SampleCount works out the clip's length from the finished description, without
 * synthesising it.
 */
#include "engine/audio/SoundDesc.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Data.h"
#include "engine/core/DataCheck.h"

namespace engine::audio {

namespace {

using nlohmann::json;

// The messages for these two limits spell out 10 and 120, so they have to change together with the
// constants.
constexpr double kMaxEffectSeconds = 10;
constexpr double kMaxSongSeconds = 120;

/// Reports faults as "FILE: WHERE: what" and reads checked values.
struct Reader : DataFileChecker {
    /// `j[key]` if present, checked to lie in lo..hi; else `fallback`.
    double Num(const json& j, const char* key, double fallback, double lo, double hi,
               const std::string& where) const {
        auto it = j.find(key);
        if (it == j.end()) return fallback;
        // The type is tested first, because get<double> on a string would throw the JSON library's
        // own error without the key and range given here. Both bounds are allowed values; the
        // fallback is returned unchecked.
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < lo ||
            it->get<double>() > hi) {
            std::ostringstream range;
            range << "\"" << key << "\" must be a number from " << lo << " to " << hi;
            Fail(where, range.str());
        }
        return it->get<double>();
    }
    bool Flag(const json& j, const char* key, bool fallback, const std::string& where) const {
        auto it = j.find(key);
        if (it == j.end()) return fallback;
        if (!it->is_boolean()) Fail(where, std::string("\"") + key + "\" must be true or false");
        return it->get<bool>();
    }
    Wave WaveOf(const json& j, const std::string& where) const {
        static const std::map<std::string, Wave> kWaves = {{"square", Wave::Square},
                                                           {"triangle", Wave::Triangle},
                                                           {"saw", Wave::Saw},
                                                           {"sine", Wave::Sine},
                                                           {"noise", Wave::Noise}};
        auto it = j.find("wave");
        if (it == j.end()) return Wave::Square;
        // A value that is not a string is treated like an unknown name, so both end in the same
        // message. The return below relies on Fail not returning.
        auto w = it->is_string() ? kWaves.find(it->get<std::string>()) : kWaves.end();
        if (w == kWaves.end())
            Fail(where,
                 "\"wave\" must be \"square\", \"triangle\", \"saw\", \"sine\" or \"noise\"");
        return w->second;
    }
    Vibrato VibratoOf(const json& j, const std::string& where) const {
        auto it = j.find("vibrato");
        if (it == j.end()) return {};
        const std::string at = where + ": vibrato";
        Keys(*it, at, {"depth", "rate"});
        return {Num(*it, "depth", 0, 0, 12, at), Num(*it, "rate", 0, 0, 50, at)};
    }
};

Tone ParseTone(const Reader& r, const json& j, const std::string& where) {
    // "type" is in the list because an effect without layers passes its root object here as the
    // tone.
    r.Keys(j, where,
           {"type", "wave", "duty", "dutySweep", "frequency", "slide", "deltaSlide", "vibrato",
            "jumps", "repeat", "envelope", "lowPass", "highPass", "volume", "delay", "seed"});
    Tone t;
    t.wave = r.WaveOf(j, where);
    t.duty = r.Num(j, "duty", 0.5, 0.01, 0.99, where);
    t.dutySweep = r.Num(j, "dutySweep", 0, -10, 10, where);
    t.frequency = r.Num(j, "frequency", 440, 10, 20000, where);
    t.slide = r.Num(j, "slide", 0, -40, 40, where);
    t.deltaSlide = r.Num(j, "deltaSlide", 0, -400, 400, where);
    t.vibrato = r.VibratoOf(j, where);
    t.repeat = r.Num(j, "repeat", 0, 0, kMaxEffectSeconds, where);
    t.lowPass = r.Num(j, "lowPass", 0, 0, 20000, where);
    t.highPass = r.Num(j, "highPass", 0, 0, 20000, where);
    t.volume = r.Num(j, "volume", 0.5, 0, 1, where);
    t.delay = r.Num(j, "delay", 0, 0, kMaxEffectSeconds, where);
    // A fraction is cut off, so 2.7 becomes 2. The upper bound keeps the value within a 32-bit
    // unsigned, where the conversion is defined.
    t.seed = static_cast<unsigned>(r.Num(j, "seed", 1, 1, 1e9, where));
    if (auto e = j.find("envelope"); e != j.end()) {
        const std::string at = where + ": envelope";
        r.Keys(*e, at, {"attack", "sustain", "decay", "punch"});
        // The fallbacks are the Tone's own defaults, so an envelope that gives only "decay" leaves
        // attack and sustain as they were.
        t.attack = r.Num(*e, "attack", t.attack, 0, kMaxEffectSeconds, at);
        t.sustain = r.Num(*e, "sustain", t.sustain, 0, kMaxEffectSeconds, at);
        t.decay = r.Num(*e, "decay", t.decay, 0, kMaxEffectSeconds, at);
        t.punch = r.Num(*e, "punch", 0, 0, 1, at);
    }
    if (auto js = j.find("jumps"); js != j.end()) {
        if (!js->is_array()) r.Fail(where, "\"jumps\" must be a list");
        for (size_t i = 0; i < js->size(); ++i) {
            const std::string at = where + ": jump " + std::to_string(i);
            r.Keys((*js)[i], at, {"at", "ratio"});
            Jump jump{r.Num((*js)[i], "at", 0, 0, kMaxEffectSeconds, at),
                      r.Num((*js)[i], "ratio", 1, 0.05, 20, at)};
            // Comparing with the previous jump is enough, as the list so far is in order. Times
            // 0.1, 0.1, 0.3 pass; 0.3, 0.1 fails at the second.
            if (!t.jumps.empty() && jump.at < t.jumps.back().at)
                r.Fail(at, "jumps must be in time order");
            t.jumps.push_back(jump);
        }
    }
    // None of the three can be negative, so this catches the case where all are zero.
    if (t.attack + t.sustain + t.decay <= 0) r.Fail(where, "the envelope lasts no time");
    // Times that each keep within their own limit can still add up to more, hence a second check
    // on the whole tone.
    if (t.Length() > kMaxEffectSeconds) r.Fail(where, "an effect lasts at most 10 seconds");
    return t;
}

Effect ParseEffect(const Reader& r, const json& j) {
    Effect e;
    auto layers = j.find("layers");
    if (layers == j.end()) {
        e.layers.push_back(ParseTone(r, j, ""));
        return e;
    }
    r.Keys(j, "", {"type", "layers"});
    if (!layers->is_array() || layers->empty()) r.Fail("", "\"layers\" must be a non-empty list");
    for (size_t i = 0; i < layers->size(); ++i)
        e.layers.push_back(ParseTone(r, (*layers)[i], "layer " + std::to_string(i)));
    return e;
}

// Note tokens, one per step: "C4", "F#5", "Bb3" a note; "-" holds the note before; "."
// a rest; "|" is ignored (bar lines for the reader); "@NAME" a pattern of the song. A
// drum voice's token is a set of letters, "k" kick, "s" snare, "h" hat, or "." for none.
class NoteReader {
public:
    // Keeps references to the patterns and the voice, so both must outlive the reader. The voice's
    // length serves as the current step, which lets several Read calls continue one another.
    NoteReader(const Reader& r, const std::map<std::string, std::string>& patterns, Voice& v,
               int transpose, std::string where)
        : r_(r), patterns_(patterns), v_(v), transpose_(transpose), where_(std::move(where)) {}

    // With pattern A as "C4 -", the text "@A | E4" gives C4 at step 0 for two steps and E4 at step
    // 2, for a length of 3.
    void Read(const std::string& text, bool inPattern) {
        std::istringstream words(text);
        for (std::string tok; words >> tok;) {
            if (tok == "|") continue;
            if (tok[0] == '@') {
                auto p = patterns_.find(tok.substr(1));
                if (p == patterns_.end()) r_.Fail(where_, "no pattern \"" + tok.substr(1) + "\"");
                // Stops a pattern that names itself, or two that name each other, from recursing
                // without end.
                if (inPattern) r_.Fail(where_, "a pattern cannot use another pattern");
                Read(p->second, true);
                // The pattern's own tokens have already advanced the length, so the reference
                // itself adds no step.
                continue;
            }
            Token(tok);
            ++v_.length;
        }
    }

private:
    // A "-" with nothing to hold passes as a silent step: "C4 - . -" makes one note of two steps
    // in a length of 4. In a drum voice held_ stays false, so "-" is silent there too.
    void Token(const std::string& tok) {
        if (tok == ".") {
            held_ = false;
        } else if (tok == "-") {
            if (held_) ++v_.notes.back().steps;
        } else if (v_.drums) {
            Drums(tok);
        } else {
            // The length has not been advanced for this token yet, so it is the index of the step
            // the note starts on.
            v_.notes.push_back({v_.length, 1, Midi(tok)});
            held_ = true;
        }
    }

    void Drums(const std::string& tok) {
        for (char c : tok) {
            // Hat stands in for any other letter until the check below rejects those that are not
            // h. Letters of one token share a step, so "kh" starts a kick and a hat together.
            Drum d = c == 'k' ? Drum::Kick : c == 's' ? Drum::Snare : Drum::Hat;
            if (c != 'k' && c != 's' && c != 'h')
                r_.Fail(where_, "drum token \"" + tok + "\": use k, s, h or .");
            v_.notes.push_back({v_.length, 1, -1, d});
        }
        held_ = false;
    }

    int Midi(const std::string& tok) const {
        // Semitones above the C of the same octave, indexed from A. "A4" gives 12 * 5 + 9 = 69 and
        // "Bb3" gives 12 * 4 + 11 - 1 = 58, before transposing.
        static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
        const char letter = tok[0];
        size_t i = 1;
        int accidental = 0;
        if (i < tok.size() && (tok[i] == '#' || tok[i] == 'b'))
            accidental = tok[i++] == '#' ? 1 : -1;
        // The order matters: the length test makes sure exactly one character is left before
        // tok[i] is read as the octave. A bare "B" has i = 1 and size 1, so it fails there.
        // Passing the letter test also keeps the kSemitone index in range.
        if (letter < 'A' || letter > 'G' || i + 1 != tok.size() || tok[i] < '0' || tok[i] > '8')
            r_.Fail(where_, "bad note \"" + tok + "\" (C4, F#5, Bb3, - to hold, . to rest)");
        const int midi =
            12 * (tok[i] - '0' + 1) + kSemitone[letter - 'A'] + accidental + transpose_;
        // Checked after transposing, so a note that is fine by itself can fail: "C0" is 12, and a
        // transpose of -1 takes it to 11.
        if (midi < 12 || midi > 120) r_.Fail(where_, "note \"" + tok + "\" is out of range");
        return midi;
    }

    const Reader& r_;
    const std::map<std::string, std::string>& patterns_;
    Voice& v_;
    int transpose_;
    std::string where_;
    bool held_ = false;  // the last token sounded a note that "-" may hold
};

Voice ParseVoice(const Reader& r, const json& j, const std::map<std::string, std::string>& patterns,
                 const std::string& where) {
    r.Keys(j, where,
           {"drums", "wave", "duty", "volume", "lowPass", "vibrato", "envelope", "transpose",
            "notes"});
    Voice v;
    v.drums = r.Flag(j, "drums", false, where);
    v.wave = r.WaveOf(j, where);
    v.duty = r.Num(j, "duty", 0.5, 0.01, 0.99, where);
    v.volume = r.Num(j, "volume", 0.3, 0, 1, where);
    v.lowPass = r.Num(j, "lowPass", 0, 0, 20000, where);
    v.vibrato = r.VibratoOf(j, where);
    if (auto e = j.find("envelope"); e != j.end()) {
        const std::string at = where + ": envelope";
        // Here "sustain" runs from 0 to 1 while the other three go up to 5; in a tone's envelope
        // it shares the 10 second limit of the times.
        r.Keys(*e, at, {"attack", "decay", "sustain", "release"});
        v.envelope.attack = r.Num(*e, "attack", v.envelope.attack, 0, 5, at);
        v.envelope.decay = r.Num(*e, "decay", v.envelope.decay, 0, 5, at);
        v.envelope.sustain = r.Num(*e, "sustain", v.envelope.sustain, 0, 1, at);
        v.envelope.release = r.Num(*e, "release", v.envelope.release, 0, 5, at);
    }
    const int transpose = static_cast<int>(r.Num(j, "transpose", 0, -48, 48, where));
    // The voice's drums flag must be set before any text is read, since it decides how tokens are
    // parsed.
    NoteReader notes(r, patterns, v, transpose, where);
    auto n = j.find("notes");
    if (n != j.end() && n->is_string()) {
        notes.Read(n->get<std::string>(), false);
    } else if (n != j.end() && n->is_array()) {
        // One reader takes all lines, so steps and a held note carry over: "C4 -" followed by "-
        // E4" holds C4 for three steps and puts E4 at step 3.
        for (auto& line : *n) {
            if (!line.is_string()) r.Fail(where, "\"notes\" must be a string or a list of strings");
            notes.Read(line.get<std::string>(), false);
        }
    } else {
        r.Fail(where, "\"notes\" must be a string or a list of strings");
    }
    // Text that is empty or holds nothing but bar lines ends here. ParseSong divides by this
    // length, so it must not be zero.
    if (v.length == 0) r.Fail(where, "a voice needs at least one step");
    return v;
}

Song ParseSong(const Reader& r, const json& j) {
    r.Keys(j, "", {"type", "tempo", "stepsPerBeat", "volume", "loop", "patterns", "voices"});
    Song s;
    s.tempo = r.Num(j, "tempo", 120, 20, 400, "");
    s.stepsPerBeat = static_cast<int>(r.Num(j, "stepsPerBeat", 4, 1, 16, ""));
    s.volume = r.Num(j, "volume", 1, 0, 1, "");
    s.loop = r.Flag(j, "loop", true, "");
    // Filled before the voices, which look patterns up by name. The notes in a pattern are parsed
    // when a voice uses it.
    std::map<std::string, std::string> patterns;
    if (auto p = j.find("patterns"); p != j.end()) {
        if (!p->is_object()) r.Fail("", "\"patterns\" must map names to note strings");
        for (auto& [name, text] : p->items()) {
            if (!text.is_string()) r.Fail("pattern \"" + name + "\"", "must be a string of notes");
            patterns[name] = text.get<std::string>();
        }
    }
    auto voices = j.find("voices");
    if (voices == j.end() || !voices->is_array() || voices->empty())
        r.Fail("", "\"voices\" must be a non-empty list");
    for (size_t i = 0; i < voices->size(); ++i) {
        s.voices.push_back(ParseVoice(r, (*voices)[i], patterns, "voice " + std::to_string(i)));
        s.steps = std::max(s.steps, s.voices.back().length);
    }
    // A loop of its own, because the longest voice is known only after all are parsed. In a song
    // of 16 steps, voices of 8 or 4 fit; one of 6 leaves a remainder of 4 and fails.
    for (size_t i = 0; i < s.voices.size(); ++i)
        if (s.steps % s.voices[i].length != 0)
            r.Fail("voice " + std::to_string(i),
                   std::to_string(s.voices[i].length) + " steps do not divide the song's " +
                       std::to_string(s.steps) + ", so it cannot repeat to fill it");
    if (s.steps * s.StepSeconds() > kMaxSongSeconds) r.Fail("", "a song lasts at most 120 seconds");
    return s;
}

}  // namespace

SoundDesc ParseSound(const json& j, const std::string& file) {
    // The return type is written out because the branches return an Effect and a Song, which a
    // lambda cannot deduce as one type.
    return GuardJson(file, [&]() -> SoundDesc {
        const Reader r{file};
        if (!j.is_object()) r.Fail("", "expected an object");
        auto type = j.find("type");
        if (type != j.end() && *type == "effect") return ParseEffect(r, j);
        if (type != j.end() && *type == "song") return ParseSong(r, j);
        r.Fail("", "\"type\" must be \"effect\" or \"song\"");
    });
}

size_t SampleCount(const SoundDesc& d) {
    double seconds = 0;
    if (const auto* e = std::get_if<Effect>(&d)) {
        // The longest layer sets the length: layers of 0.4 and 1.2 seconds make a clip of 1.2.
        for (const Tone& t : e->layers) seconds = std::max(seconds, t.Length());
    } else {
        const Song& s = std::get<Song>(d);
        // A looping song gets no tail, as extra time at the end would delay each repeat.
        seconds = s.steps * s.StepSeconds() + (s.loop ? 0 : kDrumTail);
    }
    // The mixer output accepts a kept copy only when its size matches this count, so the count
    // must agree with the number of samples synthesised.
    return static_cast<size_t>(std::llround(seconds * kSampleRate));
}

}  // namespace engine::audio
