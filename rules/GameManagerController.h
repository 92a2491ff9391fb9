#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

/// Per-scene bookkeeping of a level scene: its scene type, the flowers carried away for
/// good and the live caterpillars. Lives with its scene; each scene starts fresh.
class GameManagerController : public engine::Component,
                              public engine::SceneSingleton<GameManagerController> {
public:
    /// Scene type: 1 and 3 behave alike, 2 is the variant whose beaten ape stays in place.
    int32_t scenesNumber = 0;
    // The flower with flowerID 0 ... 4 has been carried away for good.
    bool lostflower1 = false;
    bool lostflower2 = false;
    bool lostflower3 = false;
    bool lostflower4 = false;
    bool lostflower5 = false;
    int32_t numCatter = 0;    // caterpillars of this scene alive now
    int32_t totalCatter = 0;  // in a type-2 scene, the row-1 spawners' limit
    bool fullCatter = false;  // numCatter >= totalCatter, kept current every frame

    void Awake() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;
};
