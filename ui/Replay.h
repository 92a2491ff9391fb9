#pragma once
#include "engine/core/Component.h"

/// The pause panel's replay button: the level in progress starts again from scene 1 with
/// three lives and 500 points; the level number and its table row stay.
class Replay : public engine::Component {
public:
    void Actions(engine::ActionVisitor& v) override;

    /// The button's action. The countdown and the other level-flow routines are stopped
    /// and the spawn switch is turned on before the load; the live enemy counts are cleared
    /// as the frame ends, after the enemies of the level left have taken themselves off.
    void Reload();

private:
    engine::Routine ClearLiveCounts();
};
