/*
 * Lets an open panel take a closing key before the app does. Update looks the panel up on each
 * such press, through moreGames and its CameraController; if any link is absent, the panel counts
 * as closed.
 */
#include "ui/MenuKeys.h"

#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "ui/CameraController.h"
#include "ui/SettingsPanel.h"

GRUMBO_COMPONENT(MenuKeys);

using engine::Key;
using engine::Keyboard::GetKeyDown;

void MenuKeys::Fields(engine::FieldVisitor& v) {
    v.Field("moreGames", moreGames);
}

void MenuKeys::Awake() {
    engine::Time::SetTimeScale(1);
}

void MenuKeys::Update() {
    if (SettingsPanel::HasKeys()) return;  // its keys close it, over the menu
    // Kept apart from Escape and the pad's B because only this key may go on to quit.
    const bool back = GetKeyDown(Key::Back);
    if (!back && !GetKeyDown(Key::Escape) && !GetKeyDown(Key::PadB)) return;
    engine::GameObject* owner = moreGames.get();
    auto* games = owner ? owner->GetComponent<CameraController>() : nullptr;
    engine::GameObject* panel = games ? games->moreGamePanel.get() : nullptr;
    if (panel && panel->activeSelf())
        games->CloseMoreGame();
    else if (back)
        engine::Device::Get().Quit();
}
