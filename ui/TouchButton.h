#pragma once
#include "engine/core/Component.h"

/// An on-screen play button (walk, hop, shot): shown and pressable only where the device
/// wants touch controls, so a desktop shows none until the screen is first touched.
class TouchButton : public engine::Component {
public:
    void Update() override;
};
