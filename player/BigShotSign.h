#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gfx/SpriteRenderer.h"

/// The badge over the player character while the big-shot period lasts; it blinks in the
/// period's last seconds. Sits on a child of the character, beside its own sprite.
class BigShotSign : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::SpriteRenderer> badge_;
};
