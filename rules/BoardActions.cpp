/*
 * Turns one board-wide event into direct calls on the scene's singletons. Each is looked up at the
 * moment of the call and tested for null, so nothing is cached between calls. Both win paths share
 * the helpers of the unnamed namespace and end by shutting off spawning, which ResetBoard switches
 * on again as its last step.
 */
#include "rules/BoardActions.h"

#include "ape/Hive3Controller.h"
#include "ape/HiveSwing1.h"
#include "ape/HiveSwing2.h"
#include "ape/KingGrumboController.h"
#include "player/PlayerController.h"
#include "rules/ScoreManager.h"
#include "rules/TotalSpawner.h"
#include "ui/CanvasController.h"

namespace {

void DeclareWinner() {
    if (PlayerController* p = PlayerController::instance.get()) p->isWinner = true;
}

void DropSwingingHives() {
    if (HiveSwing1* h = HiveSwing1::instance.get()) h->FallDown();
    if (HiveSwing2* h = HiveSwing2::instance.get()) h->FallDown();
}

void EndCountdownAndTally() {
    if (ScoreManager* score = ScoreManager::instance.get()) {
        score->StopTimeDown();
        // The tally target is fixed by this call as score plus timeDown: 500 points with 6000 left
        // give 6500.
        score->CalculateScore();
    }
}

}  // namespace

namespace BoardActions {

void ResetBoard() {
    if (PlayerController* player = PlayerController::instance.get()) player->ResetPlayer();
    if (KingGrumboController* ape = KingGrumboController::instance.get()) ape->ResetKingGrumboObj();
    // timeDown is class-level, so it is refilled even without a ScoreManager object.
    ScoreManager::timeDown = ScoreManager::kStartTimeDown;
    if (HiveSwing1* hive = HiveSwing1::instance.get()) hive->SwingReplay();
    if (HiveSwing2* hive = HiveSwing2::instance.get()) hive->SwingReplay();
    CanvasController::RequestUpdateUI();
    if (TotalSpawner* spawner = TotalSpawner::instance.get()) spawner->DoEnable();
}

void WinLevelApeStays() {
    DeclareWinner();
    if (Hive3Controller* h = Hive3Controller::instance.get()) h->HiveDown();
    DropSwingingHives();
    EndCountdownAndTally();
    StopSpawning();
}

void WinLevelApeRunsAway() {
    DeclareWinner();
    DropSwingingHives();
    EndCountdownAndTally();
    StopSpawning();
}

void StopSpawning() {
    TotalSpawner::UnenableInScene();
}

}  // namespace BoardActions
