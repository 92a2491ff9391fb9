/*
 * Carries out the win after StepUp has set runAway: UpdateWin acts once for each kind of scene,
 * and RunAway then repeats itself to climb.
 */
#include "ape/KingGrumboController.h"
#include "rules/BoardActions.h"
#include "services/BackGroundSound.h"

using engine::Routine;
using engine::Wait;

void KingGrumboController::UpdateWin() {
    if (!runAway || inRunAwayProcess) return;
    const int type = SceneType();
    if (ClimbsAway(type) && !oneShot2) {
        // runAway stays set, so without this flag the win would start again in the next frames.
        oneShot2 = true;
        WinSound();
        StartRoutine(RunAway());
    } else if (type == 2 && !oneShot) {
        oneShot = true;
        WinSound();
        BoardActions::WinLevelApeStays();
    }
}

Routine KingGrumboController::RunAway() {
    inRunAwayProcess = true;
    BoardActions::WinLevelApeRunsAway();
    switch (spriteCurr) {
        case kCentred:
        case kStepping:
        case kLowest:
            ShowPose(kFlinch);
            co_await Wait{0.02f};
            ShowPose(kHigh);
            co_await Wait{0.05f};
            break;
        case kHigh:
        case kLow:
        case kFlinch:
            MoveUp(kStepHeight);
            ShowPose(kStepping);
            co_await Wait{0.02f};
            ShowPose(kCentred);
            co_await Wait{0.05f};
            break;
        default:
            co_await Wait{0.05f};
            break;
    }
    // The next round starts from the pose left here, so rounds with and without a move alternate:
    // 0.38 up about every 0.14 s. WinLevelApeRunsAway is called in each round.
    StartAfresh(&KingGrumboController::RunAway);
}
