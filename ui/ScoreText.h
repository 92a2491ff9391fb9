#pragma once
#include "engine/core/Component.h"

/// Writes score of the game state, in plain decimal, into the text label on its object on its first
/// frame.
class ScoreText : public engine::Component {
public:
    void Start() override;
};
