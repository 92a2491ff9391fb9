/*
 * Makes one spawn attempt after another, each after a fresh random wait, and lets the scene type
 * and the row count decide whether a caterpillar appears. Under the row cap a new one is counted
 * in its row as well as in the manager's numCatter; CatterpillaController lowers these counts
 * again when a big shot kills it.
 */
#include "enemies/CatterSpawner.h"

#include "enemies/CatterpillaController.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "rules/GameManagerController.h"
#include "rules/ScoreManager.h"
#include "rules/TotalSpawner.h"

namespace {

bool IsRow(int row) {
    return row >= 1 && row <= static_cast<int>(kCatterRows);
}

bool RowHasRoom(int row) {
    return IsRow(row) && ScoreManager::LiveCatters(row) < ScoreManager::CatterLimit(row);
}

void RaiseRow(int row) {
    if (ScoreManager::instance && IsRow(row)) ++ScoreManager::LiveCatters(row);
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
    // Without a game manager the scene type is 0, so type 2 implies that gm is not null here.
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
        // Given right at creation, because the caterpillar's Start already chooses its animation
        // and path from these values.
        c->dir = spec_.dir;
        if (withPath) c->typePath = spec_.typePath;
    }
    if (GameManagerController* gm = GameManagerController::instance.get()) ++gm->numCatter;
}
