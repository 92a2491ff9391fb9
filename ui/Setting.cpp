/*
 * Keeps the on/off flag and two volumes in the preferences. Awake settles stored values before the
 * instance is claimed; the flag is then mirrored in a static, while volumes are read from the
 * preferences on each call. Volume reads go through VolumePercent, so callers get 0 to 100
 * whatever is stored.
 */
#include "ui/Setting.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "services/BackGroundSound.h"

GRUMBO_COMPONENT(Setting);

namespace {

constexpr int kFullVolume = 100;

const char* VolumeKey(Setting::Volume which) {
    return which == Setting::Volume::Music ? "musicVolume" : "effectsVolume";
}

const bool kClassStateResets = (engine::StaticState::Add([] { Setting::sound = 0; }), true);
}  // namespace

void Setting::Awake() {
    // Until the main menu has run once, every start turns the sound on.
    notFirstTime = engine::GetPref("NotFirst", 0);
    if (notFirstTime != 1) {
        engine::SetPref("sound", 1);
        notFirstTime = 1;
    }
    sound = engine::GetPref("sound", 1);
    // A stored volume out of range is stored as it is used: held within 0..100.
    for (Volume which : {Volume::Music, Volume::Effects})
        if (engine::GetPref(VolumeKey(which), kFullVolume) != VolumePercent(which))
            engine::SetPref(VolumeKey(which), VolumePercent(which));
    gameObject().DontDestroyOnLoad();
    ClaimInstance(this);
}

void Setting::Actions(engine::ActionVisitor& v) {
    v.Action("ChangeSound", [this] { ChangeSound(); });
}

int Setting::VolumePercent(Volume which) {
    return std::clamp(engine::GetPref(VolumeKey(which), kFullVolume), 0, kFullVolume);
}

void Setting::StepVolume(Volume which, int step) {
    const int percent = std::clamp(VolumePercent(which) + step, 0, kFullVolume);
    // Compares with the raw stored value, not the clamped one: at 100 a step of +10 ends here, but
    // a stored 130 is still replaced by 100.
    if (percent == engine::GetPref(VolumeKey(which), kFullVolume)) return;
    engine::SetPref(VolumeKey(which), percent);
    sounds::ApplyVolumes();
}

std::string Setting::VolumeText(Volume which) {
    return std::string(which == Volume::Music ? "MUSIC " : "EFFECTS ") +
           std::to_string(VolumePercent(which));
}

float Setting::MusicVolume() {
    // The cast comes before the division, since 70 / 100 in integers would give 0 instead of 0.7.
    return static_cast<float>(VolumePercent(Volume::Music)) / kFullVolume;
}

float Setting::EffectsVolume() {
    return static_cast<float>(VolumePercent(Volume::Effects)) / kFullVolume;
}

void Setting::ChangeSound() {
    // Any value other than 1 counts as off and turns to 1.
    sound = sound == 1 ? 0 : 1;
    engine::SetPref("sound", sound);
}
