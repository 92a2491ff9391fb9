#include "rules/GameManagerController.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(GameManagerController);

void GameManagerController::Awake() {
    if (!ClaimInstance(this)) return;
    // Current before any spawner's first look, not only after this object's first Update.
    fullCatter = numCatter >= totalCatter;
}

void GameManagerController::Update() {
    fullCatter = numCatter >= totalCatter;
}

void GameManagerController::Fields(engine::FieldVisitor& v) {
    v.Field("scenesNumber", scenesNumber);
    v.Field("totalCatter", totalCatter);
}
