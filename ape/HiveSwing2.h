#pragma once
#include "ape/SwingingHive.h"
#include "engine/core/Singleton.h"

/// The second swinging hive: its wobble goes 0.1 to the left, 2 s after the start.
class HiveSwing2 : public SwingingHive, public engine::SceneSingleton<HiveSwing2> {
public:
    HiveSwing2() : SwingingHive(-0.1f, 2.0f) {}
    void Awake() override { ClaimInstance(this); }
};
