/*
 * Runs the spawn routines of the four bee kinds and leaves the butterfly's to the subclass. Each
 * bee routine awaits one Attempt, whether or not it made a flyer, and then passes itself to
 * StartAfresh, so a kind's next wait does not overlap its last.
 */
#include "enemies/MixedSpawner.h"

void MixedSpawner::Fields(engine::FieldVisitor& v) {
    v.Field("bee", bee);
    v.Field("bee2", bee2);
    v.Field("bee3", bee3);
    v.Field("bee4", bee4);
    v.Field("butterfly", butterfly);
}

void MixedSpawner::CheckTemplates(const PathPoints& points, int scene) const {
    CheckTemplate(FlyerKind::Bee1, bee, points, scene);
    CheckTemplate(FlyerKind::Bee2, bee2, points, scene);
    CheckTemplate(FlyerKind::Bee3, bee3, points, scene);
    CheckTemplate(FlyerKind::Bee4, bee4, points, scene);
    CheckTemplate(FlyerKind::Butter, butterfly, points, scene);
}

void MixedSpawner::Start() {
    StartRoutine(BeeSpawner1());
    StartRoutine(BeeSpawner2());
    StartRoutine(BeeSpawner3());
    StartRoutine(BeeSpawner4());
    StartButterflies();
}

engine::Routine MixedSpawner::BeeSpawner1() {
    // Only this call passes true, which sets enablePickFlower on the new flyer; false leaves the
    // flag as the template made it.
    co_await Attempt(FlyerKind::Bee1, bee, true);
    StartAfresh(&MixedSpawner::BeeSpawner1);
}

engine::Routine MixedSpawner::BeeSpawner2() {
    co_await Attempt(FlyerKind::Bee2, bee2, false);
    StartAfresh(&MixedSpawner::BeeSpawner2);
}

engine::Routine MixedSpawner::BeeSpawner3() {
    co_await Attempt(FlyerKind::Bee3, bee3, false);
    StartAfresh(&MixedSpawner::BeeSpawner3);
}

engine::Routine MixedSpawner::BeeSpawner4() {
    co_await Attempt(FlyerKind::Bee4, bee4, false);
    StartAfresh(&MixedSpawner::BeeSpawner4);
}
