#pragma once
#include "enemies/KindSpawner.h"

/// Releases butterflies on the first side (spawnerID 1), from its template `butterFly`.
class SpawnerButterLeft : public KindSpawner {
public:
    SpawnerButterLeft();
    engine::TemplateRef& butterFly = flyer_;
};
