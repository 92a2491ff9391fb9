/*
 * Creates caterpillars at random intervals under a limit that depends on the spawner's row and the
 * scene type. Spawner waits, calls Attempt and starts itself afresh; Attempt checks the limits and
 * hands over to Create. The counters raised here are lowered or cleared by the caterpillar when it
 * is removed.
 */
#include "enemies/CatterSpawner.h"

#include "enemies/CatterpillaController.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "rules/GameManagerController.h"
#include "rules/ScoreManager.h"
#include "rules/TotalSpawner.h"

namespace {

bool RowHasRoom(int row) {
    switch (row) {
        case 1:
            // Strictly below: with a cap of 3, a count of 2 has room and a count of 3 has none.
            return ScoreManager::numCatterRow1 < ScoreManager::totalCatterRow1;
        case 2:
            return ScoreManager::numCatterRow2 < ScoreManager::totalCatterRow2;
        case 3:
            return ScoreManager::numCatterRow3 < ScoreManager::totalCatterRow3;
        default:
            return false;
    }
}

void RaiseRow(int row) {
    ScoreManager* sm = ScoreManager::instance.get();
    if (!sm) return;
    if (row == 1) sm->IncreaseNumCatterRow1();
    if (row == 2) sm->IncreaseNumCatterRow2();
    if (row == 3) sm->IncreaseNumCatterRow3();
}

}  // namespace

engine::Routine CatterSpawner::Spawner() {
    co_await engine::Wait{engine::Random::Range(kMinWait, kMaxWait)};
    Attempt();
    StartAfresh(&CatterSpawner::Spawner);
}

void CatterSpawner::Attempt() {
    const GameManagerController* gm = GameManagerController::instance.get();
    const int scene = gm ? gm->scenesNumber : 0;
    // The scene is 0 without a manager, so gm is not null inside this branch.
    if (spec_.byScene && scene == 2) {
        if (!gm->fullCatter && !TotalSpawner::OnInScene()) Create(false);
        return;
    }
    if (spec_.byScene && scene != 1 && scene != 3) return;
    if (TotalSpawner::OnInScene() || !RowHasRoom(spec_.row)) return;
    RaiseRow(spec_.row);
    Create(true);
}

void CatterSpawner::Create(bool withPath) {
    engine::GameObject* made = engine::Instantiate(catter, gameObject().position(), 0);
    if (!made) return;
    made->SetParent(&gameObject());
    if (auto* c = made->GetComponent<CatterpillaController>()) {
        // Set straight after creation, because the caterpillar's Start already reads dir and
        // typePath.
        c->dir = spec_.dir;
        if (withPath) c->typePath = spec_.typePath;
    }
    if (GameManagerController* gm = GameManagerController::instance.get()) ++gm->numCatter;
}
