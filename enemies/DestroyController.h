#pragma once
#include "engine/core/Component.h"

/// A clean-up zone: whatever enters its trigger collider is removed. It keeps no count and
/// touches no game state, so a flyer removed here does not lower its live count.
class DestroyController : public engine::Component {
public:
    void OnTriggerEnter2D(engine::GameObject& other) override;
};
