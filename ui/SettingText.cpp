/*
 * Looks up one setting by its key and writes it to the label once at awake, so the key must be
 * filled in before that.
 */
#include "ui/SettingText.h"

#include "engine/ads/Settings.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/gfx/Text.h"

GRUMBO_COMPONENT(SettingText);

void SettingText::Awake() {
    if (auto* label = GetComponent<engine::Text>())
        label->SetText(engine::ads::Setting(engine::GameData(), key));
}

void SettingText::Fields(engine::FieldVisitor& v) {
    v.Field("key", key);
}
