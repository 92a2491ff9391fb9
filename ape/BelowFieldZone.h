#pragma once
#include "engine/core/Component.h"

/// A trigger strip below the lowest floor that removes whatever enters it: the coconuts
/// and a missed power-up that fall out of the field end here.
class BelowFieldZone : public engine::Component {
public:
    void OnTriggerEnter2D(engine::GameObject& other) override;
};
