#pragma once
#include "enemies/KindSpawner.h"

/// Releases butterflies on the second side (spawnerID -1), from its template `butterFly`.
class SpawnerButterRight : public KindSpawner {
public:
    SpawnerButterRight();
    engine::TemplateRef& butterFly = flyer_;
};
