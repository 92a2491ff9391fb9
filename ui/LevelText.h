#pragma once
#include "engine/core/Component.h"

/// Writes numLevel of the game state, in plain decimal, into the text label on its object on its
/// first frame.
class LevelText : public engine::Component {
public:
    void Start() override;
};
