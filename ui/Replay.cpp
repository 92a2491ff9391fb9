/*
 * Restarts play from scene 1: level routines are stopped, time, lives and score are set, and the
 * load comes last.
 */
#include "ui/Replay.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "rules/BoardActions.h"
#include "rules/ScoreManager.h"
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
    // The countdown among them: the replayed level starts its own.
    if (ScoreManager* flow = ScoreManager::instance.get()) flow->StopFlow();
    // The pause left the scale at 0, and it would carry over into the loaded scene.
    engine::Time::SetTimeScale(1);
    ScoreManager::lifeNum = kReplayLives;
    // Has to be set before the load, as ScoreText reads the score only once, at its start.
    ScoreManager::score = kReplayScore;
    BoardActions::StopSpawning();
    StartRoutine(ClearLiveCounts());
    WriteMenuEvent("Reload");
    engine::LoadScene(kFirstLevelScene);
}

engine::Routine Replay::ClearLiveCounts() {
    // Clearing at once would be too early: enemies of the old level still take themselves off the
    // counts.
    co_await engine::EndOfFrame{};
    ScoreManager::ClearLiveCounts();
}
