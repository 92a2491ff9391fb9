#pragma once
#include "engine/core/Component.h"
#include "engine/gfx/SpriteRenderer.h"

class KingGrumboController;

/// Shows what the ape is doing: a short white flash, a puff of pixels where the spray met it
/// and a two-pixel shake of its picture for every spray hit it takes (a hit it refuses starts
/// no step up and shows nothing), and a blinking sign while it hangs in its two lowest
/// poses, one step from falling on the player. It only reads the ape and the sprays that
/// touch it; the shake moves the drawing, not the ape.
class ApeSigns : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> warning;  // the sign, hidden by alpha 0
    float flashSeconds = 0.18f;
    float blinkSeconds = 0.4f;  // one on-and-off cycle of the sign
    float shakeSeconds = 0.15f;
    engine::Color puffColour{1, 1, 0.8f, 1};
    int puffPixels = 8;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::GameObject& other) override;
    void Fields(engine::FieldVisitor& v) override;

    /// Whether the sign shows for this ape's state.
    static bool Warns(const KingGrumboController& ape);

private:
    void Flash(KingGrumboController& ape);
    void Warn(const KingGrumboController& ape);
    void Shake(float dt);

    bool wasStepping_ = false;
    float flashLeft_ = 0;
    float blink_ = 0;
    float shakeLeft_ = 0;
    int shakeFrame_ = 0;
    engine::Vec3 sprayAt_;  // where the last spray touched the ape
};
