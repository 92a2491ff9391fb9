#pragma once
#include "enemies/KindSpawner.h"

/// Releases splitting bees on the first side (spawnerID 1), from its template `bee2`.
class SpawnerBee2Controller1 : public KindSpawner {
public:
    SpawnerBee2Controller1();
    engine::TemplateRef& bee2 = flyer_;
};
