#pragma once
#include "engine/core/Component.h"

/// Shows its object (the HUD's "DEMO" label) only while the game plays by itself.
class DemoLabel : public engine::Component {
public:
    void Start() override;
};
