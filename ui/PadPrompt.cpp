/*
 * Rewrites the label every frame from the kind of input used last, so the prompt follows a change
 * of device.
 */
#include "ui/PadPrompt.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/gfx/Text.h"

GRUMBO_COMPONENT(PadPrompt);

void PadPrompt::Fields(engine::FieldVisitor& v) {
    v.Field("pad", pad);
}

void PadPrompt::Start() {
    // Saved before Update can overwrite it with the pad's text.
    if (auto* label = GetComponent<engine::Text>()) keys_ = label->text();
}

void PadPrompt::Update() {
    auto* label = GetComponent<engine::Text>();
    if (!label) return;
    const bool onPad = engine::LastInputKind() == engine::InputKind::Pad;
    label->SetText(onPad ? pad : keys_);
}
