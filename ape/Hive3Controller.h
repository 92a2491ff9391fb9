#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Singleton.h"

/// The third hive of a type-2 scene: it slides 0.4 down from its start, once, when the
/// level is won.
class Hive3Controller : public engine::Component, public engine::SceneSingleton<Hive3Controller> {
public:
    bool inDownProcess = false;  // the drop has started; never cleared
    engine::Vec2 startPos;       // world position on creation

    void Awake() override;
    /// Starts the drop, the first time only.
    void HiveDown();
    engine::Routine DownCor();
};
