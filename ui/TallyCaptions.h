#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/gfx/Text.h"

/// Says what a won level's tally pays while it runs, on the label of its object: "TIME
/// BONUS" and the points so far while the countdown drains into the score, "+POINTS" over
/// each surviving flower as it pays (the pop-up labels), and "PERFECT +POINTS" under the
/// Perfect display. It only reads the game state and the garden.
class TallyCaptions : public engine::Component {
public:
    float perfectBelow = 0.55f;  // play-field units from the Perfect display down to the caption
    float bonusHold = 1;         // seconds the time bonus stays shown after its last step

    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void Caption(engine::Text& label, bool bonusStep);
    bool ShowBonus(engine::Text& label, bool bonusStep);
    void WatchFlowers();

    engine::Vec3 home_;  // where the scene placed the caption
    int32_t lastScore_ = 0;
    int32_t lastGain_ = 0;      // what the last rise of the score paid
    int32_t bonusFrom_ = -1;    // the score when the time bonus began; below 0: not running
    float bonusLeft_ = 0;       // seconds the time bonus caption has left
    engine::Vec3 flowerAt_[5];  // the garden's flowers where they were last seen
    bool flowerSeen_[5] = {};
};
