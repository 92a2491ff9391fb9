/*
 * Switches on a panel from a button action and leaves hiding it to others; with no panel set it
 * does nothing.
 */
#include "ui/ShowPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

GRUMBO_COMPONENT(ShowPanel);

void ShowPanel::Fields(engine::FieldVisitor& v) {
    v.Field("panel", panel);
}

void ShowPanel::Actions(engine::ActionVisitor& v) {
    v.Action("Show", [this] { Show(); });
}

void ShowPanel::Show() {
    if (engine::GameObject* shown = panel.get()) shown->SetActive(true);
}
