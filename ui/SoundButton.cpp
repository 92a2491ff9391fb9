/*
 * Draws the on/off state on the sound button and passes presses on to Setting. It keeps no copy of
 * the state: each redraw reads Setting::sound. Redraws follow a press at once, or come 0.2 s after
 * awake or the text action.
 */
#include "ui/SoundButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/gfx/Image.h"
#include "ui/Setting.h"

GRUMBO_COMPONENT(SoundButton);

namespace {
constexpr float kShowDelay = 0.2f;
}  // namespace

void SoundButton::Awake() {
    StartRoutine(DelaySetSound());
}

void SoundButton::Fields(engine::FieldVisitor& v) {
    v.Field("sprites", sprites);
}

void SoundButton::Actions(engine::ActionVisitor& v) {
    v.Action("ChangeSound", [this] { ChangeSound(); });
    v.Action("ChangeText", [this] { StartRoutine(ChangeText()); });
}

void SoundButton::ChangeSound() {
    // Without a Setting nothing is toggled, and the image is only redrawn.
    if (Setting* setting = Setting::instance.get()) setting->ChangeSound();
    ShowState();
}

engine::Routine SoundButton::DelaySetSound() {
    // Setting::sound is 0 until a Setting has awoken, so reading it at once could show the off
    // image while the sound is on.
    co_await engine::Wait{kShowDelay};
    ShowState();
}

engine::Routine SoundButton::ChangeText() {
    co_await engine::Wait{kShowDelay};
    ShowState();
}

void SoundButton::ShowState() {
    // Found by name at each redraw, so the image need not be on this object; if the name is not
    // found, nothing is drawn.
    engine::GameObject* button = engine::Find("ButtonSound");
    engine::Image* image = button ? button->GetComponent<engine::Image>() : nullptr;
    if (!image || sprites.size() < 2) return;
    // Image 0 stands for on and image 1 for off; the size check above covers both.
    image->sprite = sprites[Setting::sound == 1 ? 0 : 1];
}
