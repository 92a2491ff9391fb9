#include "engine/core/Engine.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Text.h"
#include "player/PlayerController.h"
#include "rules/BoardActions.h"
#include "rules/FlowerManager.h"
#include "rules/ScoreManager.h"
#include "services/AdsManager.h"
#include "services/BackGroundSound.h"
#include "ui/CanvasController.h"

namespace {

constexpr int32_t kNewGameScore = 500;
constexpr int32_t kTimeDownStep = 100;
constexpr int32_t kTallyStep = 100;

constexpr float kTickSeconds = 1;
constexpr float kTallyDelay = 4;
constexpr float kTallyStepSeconds = 0.005f;  // at least until the next frame
constexpr float kAfterTallyDelay = 0.5f;
constexpr float kDisplayDelay = 0.1f;
constexpr float kDisplaySeconds = 1.5f;
constexpr float kResetDelay = 1.7f;
constexpr float kGameOverDelay = 0.1f;

constexpr int kMainMenuScene = 0;

// The two display objects are shown and hidden by the alpha of this colour alone.
constexpr engine::Color kShown{1, 1, 225.f / 255.f, 1};
constexpr engine::Color kHidden{1, 1, 225.f / 255.f, 0};

void DisPlayTime() {
    if (CanvasController* hud = CanvasController::instance.get()) hud->DisPlayTime();
}

// `Look` is the display's image or text component.
template <typename Look>
void SetColour(engine::GameObject* display, engine::Color c) {
    if (auto* look = display ? display->GetComponent<Look>() : nullptr) look->color = c;
}

}  // namespace

void ScoreManager::DecreaseLife() {
    --lifeNum;
    CanvasController::RequestUpdateUI();
    if (lifeNum < 1) {
        StartRoutine(ShowGameOverProcess(kGameOverDelay));
        return;
    }
    const PlayerController* player = PlayerController::instance.get();
    if (player && player->isDead) StartRoutine(ResetAll());
}

int ScoreManager::SceneForLevel(int32_t level) {
    switch ((level % 3 + 3) % 3) {
        case 0:
            return 4;
        case 1:
            return 3;
        default:
            return 2;
    }
}

void ScoreManager::StartTimeDown() {
    // An entrance that ends after the player died starts nothing: the death has stopped
    // the countdown, and the replayed entrance starts it again.
    const PlayerController* player = PlayerController::instance.get();
    if (player && player->isDead) return;
    stopTimeDown = false;
    if (timeDownRunning_) return;  // the running countdown goes on: never two at once
    timeDownRunning_ = true;
    StartRoutine(TimeDown());
}

engine::Routine ScoreManager::TimeDown() {
    co_await engine::Wait{kTickSeconds};
    timeDown -= kTimeDownStep;
    CanvasController::RequestUpdateUI();
    if (timeDown <= 0) {
        timeDownRunning_ = false;
        if (PlayerController* player = PlayerController::instance.get()) player->DiedByTimer();
        co_return;
    }
    // Only here is the flag looked at: a tick already waiting still counts.
    if (stopTimeDown)
        timeDownRunning_ = false;
    else
        StartAfresh(&ScoreManager::TimeDown);
}

void ScoreManager::CalculateScore() {
    scoreAddTime = score + timeDown;
    StartRoutine(DelayCal());
}

engine::Routine ScoreManager::DelayCal() {
    // A tally belongs to the garden of the level that was won. The run-away keeps asking
    // for one until the next scene loads; a start that comes due after the load would
    // otherwise pay the new level's flowers and skip the new level.
    const engine::Ref<FlowerManager> garden = FlowerManager::instance;
    co_await engine::Wait{kTallyDelay};
    if (inScoreUp || garden != FlowerManager::instance) co_return;
    sounds::Play("addscore");
    tallyGarden_ = garden;
    StartRoutine(ScoreUp());
}

engine::Routine ScoreManager::ScoreUp() {
    inScoreUp = true;
    co_await engine::Wait{kTallyStepSeconds};
    if (score >= scoreAddTime) {
        inScoreUp = false;
        sounds::Stop("addscore");
        // The garden the tally began with: its steps may run on into the next scene.
        const engine::Ref<FlowerManager> garden = tallyGarden_;
        co_await engine::Wait{kAfterTallyDelay};
        if (garden) garden->AddScoreFlower();
        co_return;
    }
    score += kTallyStep;
    timeDown -= kTallyStep;
    KeepBestScore();
    DisPlayTime();
    CanvasController::RequestUpdateUI();
    StartAfresh(&ScoreManager::ScoreUp);
}

void ScoreManager::NextLevel(float delay) {
    StartRoutine(NextLeverProcess(delay));
}

engine::Routine ScoreManager::NextLeverProcess(float delay) {
    co_await engine::Wait{delay};
    ++numLevel;
    CatterPathJudge(numLevel);  // while the finished level's scene is still active
    ClearLiveCounts();
    DisPlayTime();
    if (addFullFlower) {
        AddScoreFullFlower();  // its display ends by asking for the interstitial
        addFullFlower = false;
    } else {
        AskForInterstitial(AdsManager::kNextLevelScene);
    }
}

engine::Routine ScoreManager::ShowPerfect() {
    co_await engine::Wait{kDisplayDelay};
    perfectText = engine::FindWithTag("Perfect");
    SetColour<engine::Image>(perfectText.get(), kShown);
    StartRoutine(DontShowPerfect());
}

engine::Routine ScoreManager::DontShowPerfect() {
    co_await engine::Wait{kDisplaySeconds};
    if (perfectText) SetColour<engine::Image>(engine::FindWithTag("Perfect"), kHidden);
    AskForInterstitial(AdsManager::kNextLevelScene);
}

engine::Routine ScoreManager::ResetAll() {
    co_await engine::Wait{kResetDelay};
    BoardActions::ResetBoard();
}

void ScoreManager::ShowGameOver(float delay) {
    StartRoutine(ShowGameOverProcess(delay));
}

engine::Routine ScoreManager::ShowGameOverProcess(float delay) {
    co_await engine::Wait{delay};
    gameOver = engine::FindWithTag("gameover");
    SetColour<engine::Text>(gameOver.get(), kShown);
    StartRoutine(DontShowGameOver());
}

engine::Routine ScoreManager::DontShowGameOver() {
    co_await engine::Wait{kDisplaySeconds};
    if (!gameOver) co_return;
    SetColour<engine::Text>(engine::FindWithTag("gameover"), kHidden);
    NewGame();
    AskForInterstitial(AdsManager::kMainMenu);
}

void ScoreManager::NewGame() {
    lifeNum = kStartLives;
    score = kNewGameScore;
    numLevel = kStartLevel;
    CatterPathJudge(numLevel);
}

void ScoreManager::ClearLiveCounts() {
    state_.numCatterRow.fill(0);
    state_.numFlyer.fill(0);
}

void ScoreManager::StopFlow() {
    StopAllRoutines();
    inScoreUp = false;
    timeDownRunning_ = false;
}

void ScoreManager::ChooseScenes() {
    engine::LoadScene(SceneForLevel(numLevel));
}

void ScoreManager::GotoMain() {
    engine::LoadScene(kMainMenuScene);
}

void ScoreManager::AskForInterstitial(int action) {
    if (AdsManager* gate = AdsManager::instance.get()) {
        gate->ShowInterstitial(action);
        return;
    }
    // Without a gate in the scene the change happens at once.
    if (action == AdsManager::kMainMenu) {
        GotoMain();
    } else {
        ChooseScenes();
    }
}
