/*
 * Polls the sound settings each frame and carries their changes to the music player on its own
 * object.
 */
#include "ui/MenuMusicSwitch.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "ui/Setting.h"

GRUMBO_COMPONENT(MenuMusicSwitch);

void MenuMusicSwitch::Start() {
    seen_ = Setting::sound;
    // Must be read before the first FollowVolume(), which overwrites it. Scaling from this kept
    // value does not compound: 0.5 at 40 percent stays 0.2 on every frame.
    if (auto* music = GetComponent<engine::AudioSource>()) ownVolume_ = music->volume;
    FollowVolume();
}

void MenuMusicSwitch::Update() {
    FollowVolume();
    // The player is switched only on a change, so a state set elsewhere, as PlayButton does, is
    // not undone each frame.
    if (Setting::sound == seen_) return;
    seen_ = Setting::sound;
    // A player that plays on awake starts again once it is enabled.
    if (auto* music = GetComponent<engine::AudioSource>()) music->enabled = seen_ == 1;
}

void MenuMusicSwitch::FollowVolume() {
    if (auto* music = GetComponent<engine::AudioSource>())
        music->volume = ownVolume_ * Setting::MusicVolume();
}
