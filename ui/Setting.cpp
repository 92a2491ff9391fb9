#include "ui/Setting.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

GRUMBO_COMPONENT(Setting);

namespace {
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

void Setting::ChangeSound() {
    sound = sound == 1 ? 0 : 1;
    engine::SetPref("sound", sound);
}
