#pragma once
#include "enemies/KindSpawner.h"

/// Releases bees of kind 4 on the first side (spawnerID 1), from its template `bee4`.
class SpawnerBee4Left : public KindSpawner {
public:
    SpawnerBee4Left();
    engine::TemplateRef& bee4 = flyer_;
};
