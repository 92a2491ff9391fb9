#pragma once
#include "engine/core/Component.h"

/// Keeps the label on its object showing the stored best score in seven digits, as the HUD
/// writes scores.
class SideBest : public engine::Component {
public:
    void Update() override;
};
