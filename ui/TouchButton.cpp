/*
 * Asks the device every frame whether touch controls are wanted and switches image, button and
 * anchor together, skipping absent ones. The object itself stays active, so Update can show them
 * again.
 */
#include "ui/TouchButton.h"

#include "engine/buttons/Button.h"
#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/ScreenAnchor.h"

GRUMBO_COMPONENT(TouchButton);

void TouchButton::Update() {
    const bool shown = engine::Device::Get().TouchControls();
    if (auto* image = GetComponent<engine::Image>()) image->enabled = shown;
    if (auto* button = GetComponent<engine::Button>()) button->interactable = shown;
    // Hidden controls ask for no room below the field.
    if (auto* anchor = GetComponent<engine::ScreenAnchor>()) anchor->enabled = shown;
}
