#pragma once
#include "engine/core/Component.h"

/// The "CLEAR!" banner of a won level: shown on the label of its object from the moment
/// the ape is beaten until shortly before the tally starts, popping in larger and settling.
class ClearBanner : public engine::Component {
public:
    float showSeconds = 3.5f;  // the tally starts 4 s after the win
    float popSeconds = 0.25f;  // the time the banner takes to shrink to its size
    float popScale = 1.6f;     // how large it starts

    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void Show(float alpha, float scale);

    bool wasWon_ = false;
    float fontSize_ = 1;
    float shown_ = -1;  // seconds since the win; below 0: not shown
};
