/*
 * Slides the hive down once when HiveDown is called. DownCor raises inDownProcess before its slide
 * and nothing here lowers it, so later calls do nothing. The slide starts from the position Awake
 * stored.
 */
#include "ape/Hive3Controller.h"

#include "engine/anim/Movers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

GRUMBO_COMPONENT(Hive3Controller);

namespace {
constexpr float kDrop = 0.4f;
constexpr float kDropRate = 6.6666665f;  // progress per second: the drop takes 0.15 s
}  // namespace

void Hive3Controller::Awake() {
    if (!ClaimInstance(this)) return;
    startPos = gameObject().position().xy();
}

void Hive3Controller::HiveDown() {
    if (!inDownProcess) StartRoutine(DownCor());
}

engine::Routine Hive3Controller::DownCor() {
    inDownProcess = true;
    co_await engine::Slide(&gameObject(), startPos, startPos - engine::Vec2{0, kDrop}, kDropRate);
}
