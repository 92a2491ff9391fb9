#pragma once
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

/// The spawn switch of a level scene. While it is on (`unEnable` true) no spawner releases
/// anything and every live enemy removes itself.
class TotalSpawner : public engine::Component, public engine::SceneSingleton<TotalSpawner> {
public:
    bool unEnable = false;

    void Awake() override { ClaimInstance(this); }
    /// Switch on; repeated calls are harmless.
    void Unenable() { unEnable = true; }
    /// Switch off.
    void DoEnable() { unEnable = false; }
    /// Switches the current scene's spawn switch on, when the scene has one.
    static void UnenableInScene() {
        if (TotalSpawner* s = instance.get()) s->Unenable();
    }
    /// Whether the current scene's spawn switch is on; false in a scene without one.
    static bool OnInScene() {
        const TotalSpawner* s = instance.get();
        return s && s->unEnable;
    }
};
