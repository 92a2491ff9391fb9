/*
 * Turns the JSON description of a state machine into states, clips and transitions, stopping at
 * the first fault with its place in the file. State names are read first, because transitions are
 * stored as indices into the state list; clips and transitions, the any-state list, the initial
 * state and the trigger set follow. The checks rely on Fail not returning, since the lines after
 * them use the value just tested. At run time Clip::At picks the frame to show.
 */
#include "engine/anim/StateMachine.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Data.h"
#include "engine/core/DataCheck.h"

namespace engine::anim {

namespace {

using nlohmann::json;

/// Reports faults as "FILE: WHERE: what".
struct Checker : DataFileChecker {
    double Seconds(const json& j, const std::string& where) const {
        // Written as !(x > 0) so that NaN fails too. Durations above 0 also keep clip lengths
        // above 0, which the fmod calls here and in Animator need.
        if (!j.is_number() || !(j.get<double>() > 0) || !std::isfinite(j.get<double>()))
            Fail(where, "a duration must be a number of seconds above 0");
        return j.get<double>();
    }
    // An absent key reads as false; a caller wanting another default tests for the key first, as
    // ParseClip does for "loop".
    bool Flag(const json& j, const char* key, const std::string& where) const {
        auto it = j.find(key);
        if (it == j.end()) return false;
        if (!it->is_boolean()) Fail(where, std::string("\"") + key + "\" must be true or false");
        return it->get<bool>();
    }
    // Missing, not a string and empty are one fault here, so callers test for the key first when
    // the name is optional.
    std::string Name(const json& j, const char* key, const std::string& where) const {
        auto it = j.find(key);
        if (it == j.end() || !it->is_string() || it->get<std::string>().empty())
            Fail(where, std::string("\"") + key + "\" must be a non-empty name");
        return it->get<std::string>();
    }
};

// A clip loops unless "loop" is false. A frame's own duration wins over the state's: with
// "frameTime" 0.1, the frames "a" and {"sprite": "b", "duration": 0.3} last 0.1 and 0.3, a length
// of 0.4.
Clip ParseClip(const Checker& c, const json& st, const std::string& where) {
    Clip clip;
    clip.loop = st.contains("loop") ? c.Flag(st, "loop", where) : true;
    auto frames = st.find("frames");
    if (frames == st.end() || !frames->is_array() || frames->empty())
        c.Fail(where, "\"frames\" must be a non-empty list");
    const bool hasFrameTime = st.contains("frameTime");
    const double frameTime = hasFrameTime ? c.Seconds(st["frameTime"], where + ": frameTime") : 0;
    for (size_t i = 0; i < frames->size(); ++i) {
        const json& f = (*frames)[i];
        const std::string at = where + ": frame " + std::to_string(i);
        Frame frame;
        if (f.is_string()) {
            if (!hasFrameTime)
                c.Fail(at, "a frame given by name alone needs the state's \"frameTime\"");
            frame = {f.get<std::string>(), frameTime};
        } else {
            c.Keys(f, at, {"sprite", "duration"});
            frame.sprite = c.Name(f, "sprite", at);
            if (f.contains("duration"))
                frame.duration = c.Seconds(f["duration"], at);
            else if (hasFrameTime)
                frame.duration = frameTime;
            else
                c.Fail(at, "no \"duration\" and no \"frameTime\" for the state");
        }
        // Catches bare string frames, which did not pass through Name.
        if (frame.sprite.empty()) c.Fail(at, "empty sprite name");
        clip.frames.push_back(frame);
        clip.length += frame.duration;
    }
    return clip;
}

// `m` must already hold every state name, as the target is resolved to its index at once.
Transition ParseTransition(const Checker& c, const json& t, const StateMachine& m, bool any,
                           const std::string& where) {
    c.Keys(t, where, {"to", "trigger", "atEnd", "restart"});
    Transition out;
    const std::string to = c.Name(t, "to", where);
    out.to = m.Find(to);
    if (out.to < 0) c.Fail(where, "no state \"" + to + "\"");
    if (t.contains("trigger")) out.trigger = c.Name(t, "trigger", where);
    out.atEnd = c.Flag(t, "atEnd", where);
    out.restart = c.Flag(t, "restart", where);
    if (any && out.atEnd) c.Fail(where, "an any-state transition cannot wait for a clip's end");
    // Tests for the key, not its value, so "restart": false is refused here as well.
    if (!any && t.contains("restart")) c.Fail(where, "\"restart\" is for any-state transitions");
    // With neither condition the transition would be ready at every check, and Animator would take
    // it again and again within one frame.
    if (out.trigger.empty() && !out.atEnd) c.Fail(where, "needs a \"trigger\" or \"atEnd\": true");
    return out;
}

}  // namespace

// Needs at least one frame. With frames of 0.1 and 0.2 s, t = 0.35 wraps to 0.05 and gives the
// first frame when looping, else the last. The small margin lets a summed time just short of a
// boundary, such as 0.0999999, count as having reached it.
const Frame& Clip::At(double t) const {
    if (loop) t = std::fmod(t, length);
    double end = 0;
    for (const Frame& f : frames) {
        end += f.duration;
        if (t + 1e-6 < end) return f;
    }
    // Reached by a finished clip, and by a looping one within the margin of its end.
    return frames.back();
}

int StateMachine::Find(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

namespace {

StateMachine ReadStateMachine(const json& desc, const std::string& name, const std::string& file) {
    const Checker c{file};
    c.Keys(desc, "", {"initial", "triggers", "states", "any"});
    StateMachine m;
    m.name = name;
    auto states = desc.find("states");
    if (states == desc.end() || !states->is_array() || states->empty())
        c.Fail("", "\"states\" must be a non-empty list");
    // Names first, so transitions may point at states listed later.
    for (size_t i = 0; i < states->size(); ++i) {
        const std::string where = "state " + std::to_string(i);
        c.Keys((*states)[i], where, {"name", "frames", "frameTime", "loop", "transitions"});
        State s;
        s.name = c.Name((*states)[i], "name", where);
        // Find sees only the states added so far, so it is the later of two equal names that is
        // reported.
        if (m.Find(s.name) >= 0) c.Fail(where, "a second state called \"" + s.name + "\"");
        m.states.push_back(std::move(s));
    }
    for (size_t i = 0; i < states->size(); ++i) {
        const json& st = (*states)[i];
        // The first loop added one state per list entry, so index i matches in both. The reference
        // holds because m.states no longer grows.
        State& s = m.states[i];
        const std::string where = "state \"" + s.name + "\"";
        s.clip = ParseClip(c, st, where);
        auto ts = st.find("transitions");
        if (ts == st.end()) continue;
        if (!ts->is_array()) c.Fail(where, "\"transitions\" must be a list");
        for (size_t k = 0; k < ts->size(); ++k)
            s.transitions.push_back(ParseTransition(c, (*ts)[k], m, false,
                                                    where + ": transition " + std::to_string(k)));
    }
    if (auto any = desc.find("any"); any != desc.end()) {
        if (!any->is_array()) c.Fail("", "\"any\" must be a list of transitions");
        for (size_t k = 0; k < any->size(); ++k)
            m.fromAny.push_back(ParseTransition(c, (*any)[k], m, true,
                                                "any-state transition " + std::to_string(k)));
    }
    if (desc.contains("initial")) {
        const std::string first = c.Name(desc, "initial", "");
        m.initial = m.Find(first);
        if (m.initial < 0) c.Fail("", "\"initial\" names no state: \"" + first + "\"");
    }
    // The list is optional: triggers used by transitions are added below. Listing one that no
    // transition uses still makes it known to Animator::SetTrigger, which ignores names outside
    // this set.
    if (auto tr = desc.find("triggers"); tr != desc.end()) {
        if (!tr->is_array()) c.Fail("", "\"triggers\" must be a list of names");
        for (auto& t : *tr) {
            if (!t.is_string() || t.get<std::string>().empty())
                c.Fail("", "\"triggers\" must be a list of names");
            m.triggers.insert(t.get<std::string>());
        }
    }
    for (auto& s : m.states)
        for (auto& t : s.transitions)
            if (!t.trigger.empty()) m.triggers.insert(t.trigger);
    // No test for an empty name: any-state transitions cannot use "atEnd", so ParseTransition has
    // already required a trigger.
    for (auto& t : m.fromAny) m.triggers.insert(t.trigger);
    return m;
}

}  // namespace

StateMachine ParseStateMachine(const json& desc, const std::string& name, const std::string& file) {
    return GuardJson(file, [&] { return ReadStateMachine(desc, name, file); });
}

}  // namespace engine::anim
