#include "ui/SettingsPanel.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"

GRUMBO_COMPONENT(SettingsPanel);

using engine::Key;
using engine::Keyboard::GetKeyDown;

void SettingsPanel::Awake() {
    ClaimInstance(this);
}

void SettingsPanel::Actions(engine::ActionVisitor& v) {
    v.Action("Open", [this] { Open(); });
    v.Action("Close", [this] { Close(); });
}

void SettingsPanel::Open() {
    gameObject().SetActive(true);
}

void SettingsPanel::Close() {
    gameObject().SetActive(false);
    closed_ = true;
    closedFrame_ = engine::Time::frameCount();
}

bool SettingsPanel::HasKeys() {
    const SettingsPanel* panel = instance.get();
    if (!panel) return false;
    return panel->gameObject().activeInHierarchy() ||
           (panel->closed_ && panel->closedFrame_ == engine::Time::frameCount());
}

void SettingsPanel::Update() {
    if (GetKeyDown(Key::Escape) || GetKeyDown(Key::Back) || GetKeyDown(Key::PadB) ||
        GetKeyDown(Key::P) || GetKeyDown(Key::PadStart))
        Close();
}
