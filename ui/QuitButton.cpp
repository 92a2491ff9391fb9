/*
 * Ends the game on request and keeps its button's visibility matched to the device.
 */
#include "ui/QuitButton.h"

#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

GRUMBO_COMPONENT(QuitButton);

void QuitButton::Fields(engine::FieldVisitor& v) {
    v.Field("button", button);
}

void QuitButton::Actions(engine::ActionVisitor& v) {
    v.Action("Quit", [this] { Quit(); });
}

void QuitButton::Quit() {
    engine::Device::Get().Quit();
}

void QuitButton::Update() {
    const bool shown = !engine::Device::Get().TouchControls();
    // Checked every frame, so the button follows a change in touch controls; SetActive is called
    // only when the state differs.
    if (engine::GameObject* b = button.get(); b && b->activeSelf() != shown) b->SetActive(shown);
}
