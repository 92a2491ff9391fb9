#include "ui/MenuMusicSwitch.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "ui/Setting.h"

GRUMBO_COMPONENT(MenuMusicSwitch);

void MenuMusicSwitch::Start() {
    seen_ = Setting::sound;
}

void MenuMusicSwitch::Update() {
    if (Setting::sound == seen_) return;
    seen_ = Setting::sound;
    // A player that plays on awake starts again once it is enabled.
    if (auto* music = GetComponent<engine::AudioSource>()) music->enabled = seen_ == 1;
}
