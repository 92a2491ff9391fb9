#pragma once
#include <string>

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

    /// The two volumes the player sets beside the on/off setting, kept in the preferences
    /// "musicVolume" and "effectsVolume" in percent (100 when absent, held within 0 to 100).
    enum class Volume { Music, Effects };
    static int VolumePercent(Volume which);
    /// Moves a volume by `step` percent, held within 0 to 100, stores it and gives it at
    /// once to the sound registry's players (the menu music follows on its own). Starts
    /// nothing and leaves the on/off setting as it is.
    static void StepVolume(Volume which, int step);
    /// What the player is shown: "MUSIC 70", "EFFECTS 40".
    static std::string VolumeText(Volume which);

    /// The music's and the effects' volume, 0 to 1: they scale every player's own volume.
    static float MusicVolume();
    static float EffectsVolume();
};
