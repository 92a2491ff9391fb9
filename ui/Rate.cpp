/*
 * Settles the store link once at awake, then opens it on the button's action and records it in a
 * trace event.
 */
#include "ui/Rate.h"

#include "engine/ads/Settings.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "ui/MenuEvent.h"

GRUMBO_COMPONENT(Rate);

void Rate::Awake() {
    // A link from the scene wins, which needs the fields filled before Awake runs.
    if (linkStore.empty()) linkStore = engine::ads::Setting(engine::GameData(), "linkStore");
}

void Rate::Fields(engine::FieldVisitor& v) {
    v.Field("linkStore", linkStore);
}

void Rate::Actions(engine::ActionVisitor& v) {
    v.Action("clickButtonRate", [this] { clickButtonRate(); });
}

void Rate::clickButtonRate() {
    engine::Device::Get().OpenURL(linkStore);
    WriteMenuEvent("clickButtonRate", linkStore);
}
