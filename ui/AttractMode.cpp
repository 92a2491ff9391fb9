/*
 * Counts untouched frames and starts a demo when there are enough. The kept game state is dropped
 * before the demo, and again at the next Start after one, which the static demoRan remembers
 * across scenes.
 */
#include "ui/AttractMode.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/StaticState.h"
#include "rules/ScoreManager.h"

GRUMBO_COMPONENT(AttractMode);

namespace {
const bool kClassStateResets = (engine::StaticState::Add(&AttractMode::ResetClassState), true);
constexpr double kFramesPerSecond = 60;
}  // namespace

void AttractMode::Fields(engine::FieldVisitor& v) {
    v.Field("idleSeconds", idleSeconds);
    v.Field("scene", scene);
}

void AttractMode::Start() {
    if (demoRan) ForgetGame();
    demoRan = false;
}

void AttractMode::Update() {
    idleFrames_ = engine::InputTouched() ? 0 : idleFrames_ + 1;
    // Idle time is counted in updates, not clock time: 20 seconds is 1200 updates in a row without
    // input.
    if (idleFrames_ < static_cast<uint64_t>(std::llround(idleSeconds * kFramesPerSecond))) return;
    idleFrames_ = 0;
    ForgetGame();
    demoRan = true;
    engine::StartDemo(scene);
}

// The game state lives on in the kept ScoreManager; without it the next level starts anew.
void AttractMode::ForgetGame() {
    if (ScoreManager* sm = ScoreManager::instance.get()) engine::Destroy(sm->gameObject());
}
