#pragma once
#include "enemies/KindSpawner.h"

/// Releases dashing bees on the second side (spawnerID -1), from its template `bee3`.
class SpawnerBee3Right : public KindSpawner {
public:
    SpawnerBee3Right();
    engine::TemplateRef& bee3 = flyer_;
};
