/*
 * Builds a FlowerStealer from one constant record that holds its flyer kind, a speed getter, six
 * animation triggers, two numbers and its scoring method.
 */
#include "enemies/BeeController1.h"

#include "engine/core/Registry.h"
#include "rules/ScoreManager.h"

GRUMBO_COMPONENT(BeeController1);

namespace {
constexpr StealerKind kKind{
    FlyerKind::Bee1,
    [] { return ScoreManager::beeSpeed1; },
    {"BeeFlyAnim1", "BeeFlyAnim2", "BeeFlyAnim3", "BeeFlyAnim4", "BeeFlyAnim5", "BeeFlyAnim6"},
    5,
    16,
    &ScoreManager::AddScoreBlueBee,
};
}  // namespace

BeeController1::BeeController1() : FlowerStealer(kKind, false) {}
