/*
 * Flips a stored preference and redraws its label from the current value every frame, so a change
 * made elsewhere shows too.
 */
#include "ui/PrefToggle.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/gfx/Text.h"
#include "ui/Setting.h"

GRUMBO_COMPONENT(PrefToggle);

void PrefToggle::Fields(engine::FieldVisitor& v) {
    v.Field("key", key);
    v.Field("caption", caption);
    v.Field("fallback", fallback);
    v.Field("sound", sound);
}

void PrefToggle::Actions(engine::ActionVisitor& v) {
    v.Action("Toggle", [this] { Toggle(); });
}

// Only 1 counts as on; any other stored value shows OFF, and the next Toggle writes 1.
bool PrefToggle::On() const {
    return sound ? Setting::sound == 1 : engine::GetPref(key, fallback) == 1;
}

void PrefToggle::Toggle() {
    if (!sound) engine::SetPref(key, On() ? 0 : 1);
}

void PrefToggle::Update() {
    auto* label = gameObject().GetComponentInChildren<engine::Text>();
    if (label) label->SetText(caption + (On() ? " ON" : " OFF"));
}
