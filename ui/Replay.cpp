#include "ui/Replay.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "rules/ScoreManager.h"
#include "rules/TotalSpawner.h"
#include "ui/MenuEvent.h"

GRUMBO_COMPONENT(Replay);

namespace {
constexpr int kFirstLevelScene = 1;
constexpr int32_t kReplayLives = 3;
constexpr int32_t kReplayScore = 500;
}  // namespace

void Replay::Actions(engine::ActionVisitor& v) {
    v.Action("Reload", [this] { Reload(); });
}

void Replay::Reload() {
    if (ScoreManager* flow = ScoreManager::instance.get()) {
        // The countdown among them: the replayed level starts its own.
        flow->StopAllRoutines();
        flow->inScoreUp = false;
    }
    engine::Time::SetTimeScale(1);
    ScoreManager::lifeNum = kReplayLives;
    ScoreManager::score = kReplayScore;
    TotalSpawner::UnenableInScene();
    StartRoutine(ClearLiveCounts());
    WriteMenuEvent("Reload");
    engine::Engine::Get().LoadScene(kFirstLevelScene);
}

engine::Routine Replay::ClearLiveCounts() {
    co_await engine::EndOfFrame{};
    ScoreManager::numCatterRow1 = ScoreManager::numCatterRow2 = ScoreManager::numCatterRow3 = 0;
    ScoreManager::numBee1 = ScoreManager::numBee2 = ScoreManager::numBee3 = ScoreManager::numBee4 =
        0;
    ScoreManager::numButter = 0;
}
