#pragma once
#include <string>

#include "engine/core/Component.h"

/// Names the pad's buttons on the label of its object while the player plays with a
/// gamepad, and the label's own text (the keys) otherwise.
class PadPrompt : public engine::Component {
public:
    std::string pad;  // the label's text for a gamepad

    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    std::string keys_;  // the text the scene gave the label
};
