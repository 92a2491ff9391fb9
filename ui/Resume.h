#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// The pause panel's resume button: the level music starts again, time runs, the panel goes.
class Resume : public engine::Component {
public:
    engine::ObjectRef pausePanel;

    void Fields(engine::FieldVisitor& v) override;
    void Actions(engine::ActionVisitor& v) override;

    /// The button's action.
    void StopShowPanel();
};
