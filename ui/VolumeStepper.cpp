/*
 * Steps the chosen volume through Setting and reads the result back for the label. Down and Up
 * show it at once; the Show in each Update picks up changes made elsewhere.
 */
#include "ui/VolumeStepper.h"

#include "engine/core/Registry.h"
#include "engine/gfx/Text.h"
#include "ui/Setting.h"

GRUMBO_COMPONENT(VolumeStepper);

namespace {
Setting::Volume Which(bool music) {
    return music ? Setting::Volume::Music : Setting::Volume::Effects;
}
}  // namespace

void VolumeStepper::Fields(engine::FieldVisitor& v) {
    v.Field("music", music);
    v.Field("step", step);
    v.Field("value", value);
}

void VolumeStepper::Actions(engine::ActionVisitor& v) {
    v.Action("Down", [this] { Down(); });
    v.Action("Up", [this] { Up(); });
}

void VolumeStepper::Down() {
    // With step 10 this passes -10.
    Setting::StepVolume(Which(music), -step);
    Show();
}

void VolumeStepper::Up() {
    Setting::StepVolume(Which(music), step);
    Show();
}

void VolumeStepper::Show() {
    const int percent = Setting::VolumePercent(Which(music));
    engine::Text* label = value.get();
    // Without a label shown_ keeps its value, so the text is still written once a label is there.
    if (!label || percent == shown_) return;
    label->SetText(Setting::VolumeText(Which(music)));
    shown_ = percent;
}
