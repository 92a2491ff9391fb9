#pragma once
#include "enemies/KindSpawner.h"

/// Releases dashing bees on the first side (spawnerID 1), from its template `bee3`.
class SpawnerBee3Left : public KindSpawner {
public:
    SpawnerBee3Left();
    engine::TemplateRef& bee3 = flyer_;
};
