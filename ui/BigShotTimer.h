#pragma once
#include "engine/core/Component.h"

/// Shows the big-shot period in the HUD, on the label of its object: "BIG SPRAY" and the whole
/// seconds left, blinking in its last seconds; hidden the rest of the time, and from the win on
/// (the period runs on through the tally, but it sprays nothing more).
class BigShotTimer : public engine::Component {
public:
    float blinkBelow = 3;  // seconds left from which the sign blinks

    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

    /// The label's text for `secondsLeft` of the period.
    static std::string Label(float secondsLeft);
};
