#pragma once
#include "engine/core/Component.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Text.h"

namespace app {

/// Drives the look-see scene: two on-screen buttons walk the bug left and right while
/// held (both at once stand it still), and the label tells which buttons are held.
class LookSee : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> bug;
    engine::Ref<engine::Text> label;
    float speed = 1.5f;  // units per second

    void WalkLeft() { left_ = true; }
    void StopLeft() { left_ = false; }
    void WalkRight() { right_ = true; }
    void StopRight() { right_ = false; }

    void Update() override;
    void Fields(engine::FieldVisitor& v) override;
    void Actions(engine::ActionVisitor& v) override;

private:
    bool left_ = false;
    bool right_ = false;
};

}  // namespace app
