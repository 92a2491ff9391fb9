#pragma once
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Text.h"

namespace testing_support {

/// Drives the look-see test scene (tests/fixtures/looksee): two on-screen buttons walk the bug left
/// and right while held (both at once stand it still), the label tells which buttons are held, and
/// each press knocks and makes the big flower bloom.
class LookSee : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> bug;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::AudioSource> knock;
    engine::Ref<engine::Animator> flower;
    float speed = 1.5f;  // units per second

    void WalkLeft();
    void StopLeft() { left_ = false; }
    void WalkRight();
    void StopRight() { right_ = false; }

    void Update() override;
    void Fields(engine::FieldVisitor& v) override;
    void Actions(engine::ActionVisitor& v) override;

private:
    void Pressed();
    /// The label names the buttons held now.
    void ShowHeld();
    /// The bug walks toward the one button held, within the field.
    void Walk();
    bool left_ = false;
    bool right_ = false;
};

}  // namespace testing_support
