#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Text.h"

/// A volume's two menu steps: its buttons call Down and Up, which move the music volume
/// (`music`) or the effects volume by `step` percent, and `value` always shows the volume
/// ("MUSIC 70"), whichever way it was changed.
class VolumeStepper : public engine::Component {
public:
    bool music = false;
    int step = 10;
    engine::Ref<engine::Text> value;

    void Start() override { Show(); }
    void Update() override { Show(); }
    void Fields(engine::FieldVisitor& v) override;
    void Actions(engine::ActionVisitor& v) override;

    void Down();
    void Up();

private:
    /// Writes the label only when the volume changed.
    void Show();
    int shown_ = -1;  // the percent the label shows; -1: not written yet
};
