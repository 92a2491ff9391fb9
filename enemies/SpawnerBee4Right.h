#pragma once
#include "enemies/KindSpawner.h"

/// Releases bees of kind 4 on the second side (spawnerID -1), from its template `bee4`.
class SpawnerBee4Right : public KindSpawner {
public:
    SpawnerBee4Right();
    engine::TemplateRef& bee4 = flyer_;
};
