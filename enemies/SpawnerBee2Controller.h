#pragma once
#include "enemies/KindSpawner.h"

/// Releases splitting bees on the second side (spawnerID -1), from its template `bee2`.
class SpawnerBee2Controller : public KindSpawner {
public:
    SpawnerBee2Controller();
    engine::TemplateRef& bee2 = flyer_;
};
