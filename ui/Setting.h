#pragma once
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

/// The sound setting, kept in the preferences under "sound". Survives scene loads.
class Setting : public engine::Component, public engine::SceneSingleton<Setting> {
public:
    /// 1 means sound on, anything else off. 0 until a Setting has been created.
    static inline int sound = 0;
    /// The "NotFirst" preference as read on creation (1 in memory once it was not 1).
    int notFirstTime = 0;

    void Awake() override;
    void Actions(engine::ActionVisitor& v) override;

    /// Toggles the setting and stores it; starts and stops nothing.
    void ChangeSound();

    /// The music's and the effects' volume, 0 to 1, from the preferences "musicVolume" and
    /// "effectsVolume" (percent, 100 when absent); they scale every player's own volume
    /// beside the on/off setting.
    static float MusicVolume();
    static float EffectsVolume();
};
