#pragma once
#include <cstdint>

#include "engine/core/Component.h"

/// On the main menu: after idleSeconds without a key, button or touch, the game plays
/// `scene` by itself until a person touches anything. A demo starts and leaves a fresh game.
class AttractMode : public engine::Component {
public:
    float idleSeconds = 20;
    int scene = 1;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    static void ResetClassState() { demoRan = false; }

private:
    static void ForgetGame();
    static inline bool demoRan = false;  // a demo left the game state behind
    uint64_t idleFrames_ = 0;
};
