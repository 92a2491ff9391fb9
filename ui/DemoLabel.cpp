/*
 * Creates the label from its template once, in Start, so a demo has to be running by then for it
 * to appear.
 */
#include "ui/DemoLabel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

GRUMBO_COMPONENT(DemoLabel);

void DemoLabel::Fields(engine::FieldVisitor& v) {
    v.Field("label", label);
    v.Field("at", at);
}

void DemoLabel::Start() {
    if (engine::InDemo()) engine::Instantiate(label, at, 0, &gameObject());
}
