#include "ui/Setting.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

GRUMBO_COMPONENT(Setting);

namespace {

constexpr int kFullVolume = 100;

float VolumeFromPref(const char* key) {
    return static_cast<float>(std::clamp(engine::GetPref(key, kFullVolume), 0, kFullVolume)) /
           kFullVolume;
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
    gameObject().DontDestroyOnLoad();
    ClaimInstance(this);
}

void Setting::Actions(engine::ActionVisitor& v) {
    v.Action("ChangeSound", [this] { ChangeSound(); });
}

float Setting::MusicVolume() {
    return VolumeFromPref("musicVolume");
}

float Setting::EffectsVolume() {
    return VolumeFromPref("effectsVolume");
}

void Setting::ChangeSound() {
    sound = sound == 1 ? 0 : 1;
    engine::SetPref("sound", sound);
}
