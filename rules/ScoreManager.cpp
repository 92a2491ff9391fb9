/*
 * Keeps score, best score, lives and the current level's difficulty across scene loads. Start sets
 * the opening values and has CatterPathJudge copy a LevelTable row into the fields; points added
 * through AddScore pass the best-score check and refresh the HUD.
 */
#include "rules/ScoreManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "rules/GameManagerController.h"
#include "rules/LevelTable.h"
#include "ui/CanvasController.h"

GRUMBO_COMPONENT(ScoreManager);

namespace {

// The comma expression registers the reset during static initialisation; the bool exists only to
// carry that call.
const bool kClassStateResets = (engine::StaticState::Add(&ScoreManager::ResetClassState), true);

constexpr int32_t kFullFlowerPoints = 3000;

}  // namespace

void ScoreManager::Awake() {
    ClaimInstance(this);
}

void ScoreManager::Start() {
    gameObject().DontDestroyOnLoad();
    numLevel = engine::StartLevel() > 0 ? engine::StartLevel() : kStartLevel;
    timeDown = kStartTimeDown;
    lifeNum = kStartLives;
    topScore = engine::GetPref("TopScore", 0);
    CanvasController::RequestUpdateUI();
    CatterPathJudge(numLevel);
}

void ScoreManager::OnFrameEnd() {
    const GameManagerController* gm = GameManagerController::instance.get();
    limits_.Write(totalBee1, totalBee2, totalBee3, totalBee4, totalButter, totalCatterRow1,
                  totalCatterRow2, totalCatterRow3);
    report_.Write(score, topScore, numLevel, lifeNum, timeDown, numBee1, numBee2, numBee3, numBee4,
                  numButter, gm ? gm->numCatter : 0, numCatterRow1, numCatterRow2, numCatterRow3);
}

void ScoreManager::AddScore(int32_t points) {
    score += points;
    KeepBestScore();
    CanvasController::RequestUpdateUI();
}

void ScoreManager::KeepBestScore() {
    // An equal score returns here as well, so the preference is written only for a new best.
    if (score <= topScore) return;
    topScore = score;
    engine::SetPref("TopScore", topScore);
    CanvasController::RequestUpdateUI();
}

void ScoreManager::AddScoreFullFlower() {
    AddScore(kFullFlowerPoints);
    StartRoutine(ShowPerfect());
}

void ScoreManager::CatterPathJudge(int32_t lever) {
    const LevelRow* row = LevelTable::Row(lever);
    // For level 0 or below all limits and speeds stay as they were.
    if (!row) return;
    if (row->setsCatters) state_.totalCatterRow = row->totalCatterRow;
    state_.totalFlyer = row->totalFlyer;
    state_.beeSpeed = row->beeSpeed;
    catterTreeSpeed = row->catterTreeSpeed;
    catterGroundSpeed = row->catterGroundSpeed;
    throughCoconutSpeed = row->throughCoconutSpeed;
    // NextLeverProcess calls this before the load, so the active scene is the finished level's:
    // going from level 2 in scene 2 to level 3 gives 5, not the row's 7.
    const bool sceneTwo = engine::ActiveScene() == 2;
    throughCoconutFrequenc = lever <= LevelTable::kLastSceneTwoLevel && sceneTwo
                                 ? LevelTable::kSceneTwoFrequenc
                                 : row->throughCoconutFrequenc;
}
