/*
 * Configures a flower stealer by data alone: its way-in speed is read from ScoreManager when Start
 * runs, and stings are tried every 5 to 9.5 s.
 */
#include "enemies/BeeController4.h"

#include "engine/core/Registry.h"
#include "rules/ScoreManager.h"

GRUMBO_COMPONENT(BeeController4);

namespace {
constexpr StealerKind kKind{
    FlyerKind::Bee4,
    [] { return ScoreManager::beeSpeed4; },
    {"Bee4FlyAnim1", "Bee4FlyAnim2", "Bee4FlyAnim3", "Bee4FlyAnim4", "Bee4FlyAnim5",
     "Bee4FlyAnim6"},
    5,
    9.5f,
    &ScoreManager::AddScoreBee4,
};
}  // namespace

BeeController4::BeeController4() : FlowerStealer(kKind, true) {}
