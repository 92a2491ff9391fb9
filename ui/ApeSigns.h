#pragma once
#include "engine/core/Component.h"
#include "engine/gfx/SpriteRenderer.h"

class KingGrumboController;

/// Shows what the ape is doing: a short white flash for every spray hit it takes (a hit it
/// refuses starts no step up and shows nothing), and a blinking sign while it hangs in its
/// two lowest poses, one step from falling on the player. It only reads the ape.
class ApeSigns : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> warning;  // the sign, hidden by alpha 0
    float flashSeconds = 0.18f;
    float blinkSeconds = 0.4f;  // one on-and-off cycle of the sign

    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

    /// Whether the sign shows for this ape's state.
    static bool Warns(const KingGrumboController& ape);

private:
    void Flash(KingGrumboController& ape);
    void Warn(const KingGrumboController& ape);

    bool wasStepping_ = false;
    float flashLeft_ = 0;
    float blink_ = 0;
};
