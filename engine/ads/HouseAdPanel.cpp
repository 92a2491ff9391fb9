/*
 * Turns Escape or the "Close" action into a call of onClose, if one is set; removing the page is
 * left to the callback's owner.
 */
#include "engine/ads/HouseAdPanel.h"

#include "engine/core/Input.h"
#include "engine/core/Registry.h"

namespace engine::ads {

GRUMBO_COMPONENT(HouseAdPanel);

void HouseAdPanel::Update() {
    if (Keyboard::GetKeyDown(Key::Escape)) Close();
}

void HouseAdPanel::Actions(ActionVisitor& v) {
    v.Action("Close", [this] { Close(); });
}

void HouseAdPanel::Close() {
    if (onClose) onClose();
}

}  // namespace engine::ads
