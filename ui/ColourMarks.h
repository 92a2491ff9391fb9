#pragma once
#include "engine/core/Component.h"

/// The colour-blind marks setting (the "colourMarks" preference): while it is on, the main
/// camera draws the flyers' "-marked" twins, whose kind marks are black and white and
/// larger. The marks in the plain pictures show either way.
class ColourMarks : public engine::Component {
public:
    void Update() override;
};
