#pragma once
#include "ape/SwingingHive.h"
#include "engine/core/Singleton.h"

/// The first swinging hive: its wobble goes 0.1 to the right, 0.4 s after the start.
class HiveSwing1 : public SwingingHive, public engine::SceneSingleton<HiveSwing1> {
public:
    HiveSwing1() : SwingingHive(0.1f, 0.4f) {}
    void Awake() override { ClaimInstance(this); }
};
