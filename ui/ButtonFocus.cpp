/*
 * Lets keys and the pad walk through a list of buttons and press the focused one. Update first
 * gives way to any active blocker, then handles one move or press, and last places the highlight,
 * so the frame matches the focus of that same frame. Buttons that are missing or inactive are
 * passed over both when moving and when pressing.
 */
#include "ui/ButtonFocus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/gfx/Image.h"

GRUMBO_COMPONENT(ButtonFocus);

using engine::Key;
using engine::Keyboard::GetKeyDown;

void ButtonFocus::Fields(engine::FieldVisitor& v) {
    v.Field("buttons", buttons);
    v.Field("highlight", highlight);
    v.Field("blockedBy", blockedBy);
    v.Field("margin", margin);
}

void ButtonFocus::Update() {
    for (const engine::ObjectRef& blocker : blockedBy)
        if (blocker && blocker->activeInHierarchy()) {
            // Only the frame is hidden; focus_ and visible_ stay, so the highlight returns once
            // the blocker is gone.
            ShowHighlight(false);
            return;
        }
    if (GetKeyDown(Key::Up) || GetKeyDown(Key::Left) || GetKeyDown(Key::PadUp) ||
        GetKeyDown(Key::PadLeft))
        Move(-1);
    else if (GetKeyDown(Key::Down) || GetKeyDown(Key::Right) || GetKeyDown(Key::PadDown) ||
             GetKeyDown(Key::PadRight))
        Move(1);
    else if (GetKeyDown(Key::Return) || GetKeyDown(Key::Space) || GetKeyDown(Key::PadA)) {
        if (engine::GameObject* button = Focused()) {
            engine::PressObject(*button, true);
            engine::PressObject(*button, false);
        }
    }
    ShowHighlight(visible_);
}

// If the focused button is hidden, the next shown one stands in, wrapping past the end, without
// changing focus_. An empty list skips the loop, so the modulo never sees zero.
engine::GameObject* ButtonFocus::Focused() const {
    for (size_t n = 0; n < buttons.size(); ++n) {
        const size_t i = (focus_ + n) % buttons.size();
        if (Shown(i)) return buttons[i].get();
    }
    return nullptr;
}

bool ButtonFocus::Shown(size_t i) const {
    const engine::GameObject* button = buttons[i].get();
    return button && button->activeInHierarchy();
}

void ButtonFocus::Move(int step) {
    // The first key only shows where the focus is.
    if (!visible_) {
        visible_ = true;
        return;
    }
    const auto count = static_cast<int>(buttons.size());
    if (count == 0) return;
    for (int n = 1; n <= count; ++n) {
        // The second modulo wraps negative results: with 4 buttons, focus 0 and step -1, -1
        // becomes 3. The last try lands on the focus itself, so a lone shown button keeps it.
        const auto i =
            static_cast<size_t>(((static_cast<int>(focus_) + step * n) % count + count) % count);
        if (Shown(i)) {
            focus_ = i;
            return;
        }
    }
}

void ButtonFocus::ShowHighlight(bool on) {
    engine::GameObject* frame = highlight.get();
    if (!frame) return;
    engine::GameObject* button = on ? Focused() : nullptr;
    frame->SetActive(button != nullptr);
    if (!button) return;
    frame->SetPosition(button->position());
    auto* look = frame->GetComponent<engine::Image>();
    auto* target = button->GetComponent<engine::Image>();
    if (look && target) look->size = {target->size.x + 2 * margin, target->size.y + 2 * margin};
}
