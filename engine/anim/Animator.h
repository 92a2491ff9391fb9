#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {

/// An animation state machine described in data (data/anim/NAME.json): states with clips
/// of frames and durations, and transitions taken on named triggers. A set trigger stays
/// set until a transition consumes it. Drives the SpriteRenderer (or Image) on its object.
class Animator : public Component {
public:
    std::string controller;  // name of the state-machine description

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    /// Name of the current state.
    const std::string& state() const;

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
