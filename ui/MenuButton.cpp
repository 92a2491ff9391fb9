#include "ui/MenuButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "rules/ScoreManager.h"
#include "rules/TotalSpawner.h"
#include "ui/MenuEvent.h"

GRUMBO_COMPONENT(MenuButton);

namespace {
constexpr int kMainMenu = 0;
constexpr int32_t kNewGameLives = 3;
constexpr int32_t kNewGameScore = 500;
constexpr int32_t kFirstLevel = 1;
}  // namespace

void MenuButton::Actions(engine::ActionVisitor& v) {
    v.Action("LoadMenu", [this] { LoadMenu(); });
}

void MenuButton::LoadMenu() {
    if (ScoreManager* flow = ScoreManager::instance.get()) {
        flow->stopTimeDown = true;
        // A tally or next-level wait left running would go on in the menu.
        flow->StopAllRoutines();
        flow->inScoreUp = false;
    }
    engine::Time::SetTimeScale(1);
    TotalSpawner::UnenableInScene();
    ScoreManager::lifeNum = kNewGameLives;
    ScoreManager::score = kNewGameScore;
    ScoreManager::numLevel = kFirstLevel;
    ScoreManager::CatterPathJudge(kFirstLevel);
    WriteMenuEvent("LoadMenu");
    engine::Engine::Get().LoadScene(kMainMenu);
}
