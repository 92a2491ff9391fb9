/*
 * Turns key presses into volume steps and reuses one notice object for every change. Update starts
 * ShowNotice as a routine and stops the one still waiting, whose id is in showing_; otherwise its
 * earlier deadline would hide the newer text too soon.
 */
#include "ui/VolumeKeys.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/gfx/Text.h"
#include "ui/Setting.h"

GRUMBO_COMPONENT(VolumeKeys);

using engine::Key;
using engine::Keyboard::GetKeyDown;
using Volume = Setting::Volume;

void VolumeKeys::Fields(engine::FieldVisitor& v) {
    v.Field("notice", notice);
    v.Field("at", at);
    v.Field("step", step);
    v.Field("showSeconds", showSeconds);
}

void VolumeKeys::Update() {
    // Opposite keys pressed in the same frame cancel out: 1 - 1 = 0.
    const int effects = GetKeyDown(Key::Plus) - GetKeyDown(Key::Minus);
    const int music = GetKeyDown(Key::RightBracket) - GetKeyDown(Key::LeftBracket);
    if (effects == 0 && music == 0) return;
    // Music wins when both pairs are pressed; that frame's effects step is dropped.
    const Volume which = music != 0 ? Volume::Music : Volume::Effects;
    Setting::StepVolume(which, (music != 0 ? music : effects) * step);
    if (showing_ != 0) StopRoutine(showing_);
    showing_ = StartRoutine(ShowNotice(Setting::VolumeText(which)));
}

// The text is taken by value so that the routine owns it, whatever happens to the caller's
// temporary.
engine::Routine VolumeKeys::ShowNotice(std::string text) {
    if (!shown_) shown_ = engine::Instantiate(notice, at);
    engine::GameObject* label = shown_.get();
    if (!label) co_return;
    label->SetActive(true);
    if (auto* t = label->GetComponent<engine::Text>()) t->SetText(std::move(text));
    // Frames, not game time: a pause stops game time, and the notice must still go.
    const uint64_t until = engine::Time::frameCount() +
                           static_cast<uint64_t>(std::lround(showSeconds / engine::Clock::kStep));
    co_await engine::WaitUntil{[until] { return engine::Time::frameCount() >= until; }};
    // Looked up again, as the object may have gone during the wait.
    if (engine::GameObject* done = shown_.get()) done->SetActive(false);
    showing_ = 0;
}
