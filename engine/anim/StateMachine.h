#pragma once
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

namespace engine::anim {

/// One picture of a clip: a sprite name of the art registry, shown for `duration` seconds.
struct Frame {
    std::string sprite;
    double duration = 0;
};

/// The frames a state shows, in order. `length` is the sum of the durations (> 0).
struct Clip {
    std::vector<Frame> frames;
    bool loop = true;
    double length = 0;

    /// The frame shown `t` seconds into the clip (a looping clip wraps, a one-shot clip
    /// holds its last frame).
    const Frame& At(double t) const;
};

/// A move to state `to`, taken when its trigger is set (the trigger is consumed) and/or
/// when the clip has played to its end. `restart` matters for any-state transitions
/// only: whether one into the current state begins its clip again.
struct Transition {
    int to = 0;
    std::string trigger;  // empty: no trigger condition
    bool atEnd = false;
    bool restart = false;
};

struct State {
    std::string name;
    Clip clip;
    std::vector<Transition> transitions;
};

/// A parsed and checked state machine (data/anim/NAME.json). Immutable once built;
/// every Animator using it shares it.
struct StateMachine {
    std::string name;
    std::vector<State> states;
    std::vector<Transition> fromAny;
    int initial = 0;
    std::set<std::string> triggers;  // every trigger name the machine knows

    /// Index of the state called `stateName`, or -1.
    int Find(const std::string& stateName) const;
};

/// Builds a machine from its JSON description; `file` names it in DataError messages.
StateMachine ParseStateMachine(const nlohmann::json& desc, const std::string& name,
                               const std::string& file);

}  // namespace engine::anim
