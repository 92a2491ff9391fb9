/*
 * Repeats one kind's attempt, each finished one starting the next.
 */
#include "enemies/KindSpawner.h"

engine::Routine KindSpawner::Spawner() {
    co_await Attempt(spec_.kind, flyer_, false);
    StartAfresh(&KindSpawner::Spawner);
}
