#include "ape/Hive3Controller.h"

#include "engine/core/Clock.h"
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
    const engine::Vec2 target = startPos - engine::Vec2{0, kDrop};
    float progress = 0;
    while (progress < 1) {
        progress += engine::Time::deltaTime() * kDropRate;
        const float t = engine::Clamp01(progress);
        gameObject().localPosition = engine::Vec3(startPos + (target - startPos) * t);
        co_await engine::NextFrame{};
    }
}
