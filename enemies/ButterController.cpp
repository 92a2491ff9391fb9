/*
 * Gives the shared flower-stealing behaviour a constant way-in speed of 2, which holds until the
 * garden step of the schedule sets its own speed.
 */
#include "enemies/ButterController.h"

#include "engine/core/Registry.h"
#include "rules/ScoreManager.h"

GRUMBO_COMPONENT(ButterController);

namespace {
constexpr StealerKind kKind{
    FlyerKind::Butter,
    [] { return 2.0f; },
    {"ButterFlyAnim1", "ButterFlyAnim2", "ButterFlyAnim3", "ButterFlyAnim4", "ButterFlyAnim5",
     "ButterFlyAnim6"},
    5,
    9.5f,
    &ScoreManager::AddScoreButterFly,
};
}  // namespace

ButterController::ButterController() : FlowerStealer(kKind, true) {}
