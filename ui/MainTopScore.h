#pragma once
#include "engine/core/Component.h"

/// Writes the stored best score (0 on a fresh device) in the HUD's seven digits into the text
/// label on its object on its first frame.
class MainTopScore : public engine::Component {
public:
    void Start() override;
};
