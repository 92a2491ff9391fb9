#pragma once
#include <set>
#include <string>

#include "engine/core/Component.h"

namespace engine {

namespace anim {
struct StateMachine;
}
class Image;
class SpriteRenderer;

/// An animation state machine described in data (data/anim/NAME.json): states with clips
/// of frames and durations, and transitions taken on named triggers. A set trigger stays
/// set until a transition consumes it. Drives the SpriteRenderer (or Image) on its object.
///
/// Each Update advances the current state by the frame time (nothing moves and no
/// transition is taken at time scale 0), takes every transition that applies and writes
/// the current frame's sprite into the object's SpriteRenderer and Image.
class Animator : public Component {
public:
    std::string controller;  // name of the state-machine description

    /// Sets `name` until a transition consumes it; an unknown name is logged once.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    /// The triggers set and not yet consumed by a transition.
    const std::set<std::string>& triggers() const { return triggers_; }
    /// Name of the current state; empty until the controller is bound (at Awake, or at
    /// Start for an Animator added by code).
    const std::string& state() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void Fields(FieldVisitor& v) override;
    /// Every trigger of the machine is an action that sets it, so a button can bind
    /// "Animator.NAME".
    void Actions(ActionVisitor& v) override;

private:
    bool Bind();
    void Enter(int state, double time);
    void Settle();
    bool TakeOneTransition();
    void Show();

    const anim::StateMachine* machine_ = nullptr;  // owned by the AnimationSystem
    // The object's first SpriteRenderer and Image: components are only ever added to an
    // object, never taken off, so they are looked up again only when the count grows.
    SpriteRenderer* renderer_ = nullptr;
    Image* image_ = nullptr;
    size_t componentsSeen_ = 0;  // the object's component count when they were looked up
    int state_ = 0;
    double time_ = 0;  // seconds into the current state's clip
    std::set<std::string> triggers_;
    std::set<std::string> reported_;  // unknown trigger names already logged
};

}  // namespace engine
