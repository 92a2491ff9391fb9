/*
 * Follows the alpha of the text on its own object and acts when that changes between hidden and
 * visible. While it is hidden, every frame checks for the state of a new game and notes the top
 * score, which gives the baseline for the later comparison. When it appears, Show writes the
 * score, enters the game in the table and chooses the line about the best.
 */
#include "ui/GameOverScore.h"

#include "engine/core/Device.h"
#include "engine/core/Registry.h"
#include "engine/core/StaticState.h"
#include "rules/ScoreManager.h"
#include "ui/CanvasController.h"
#include "ui/ScoreTable.h"

GRUMBO_COMPONENT(GameOverScore);

namespace {

// The comma expression gives the constant a value, so the reset is registered as a side effect of
// static initialisation.
const bool kClassStateResets = (engine::StaticState::Add(&GameOverScore::ResetClassState), true);

// A new game: level 1 and the starting lives and points.
constexpr int32_t kNewGameLevel = 1;
constexpr int32_t kNewGameLives = 3;
constexpr int32_t kNewGameScore = 500;

void SetAlpha(const engine::Ref<engine::Text>& label, float a) {
    if (label) label->color.a = a;
}

}  // namespace

void GameOverScore::Fields(engine::FieldVisitor& v) {
    v.Field("scoreLabel", scoreLabel);
    v.Field("bestLabel", bestLabel);
}

void GameOverScore::NoteNewGame() {
    // All three values must match. Once any of them changes, the noted best stays fixed, even if
    // the game then raises the top score.
    if (ScoreManager::numLevel == kNewGameLevel && ScoreManager::lifeNum == kNewGameLives &&
        ScoreManager::score == kNewGameScore)
        bestBeforeGame = ScoreManager::topScore;
}

void GameOverScore::Start() {
    Show(false);
}

void GameOverScore::Update() {
    const auto* label = GetComponent<engine::Text>();
    const bool on = label && label->color.a > 0;
    if (!on) NoteNewGame();
    // Only a change may reach Show, since each call with true enters the game in the table.
    if (on != shown_) Show(on);
}

void GameOverScore::Show(bool on) {
    shown_ = on;
    SetAlpha(scoreLabel, 0);
    SetAlpha(bestLabel, 0);
    if (!on) return;
    // A score the padded format refuses is shown as a plain number: 500 reads "SCORE 0000500", but
    // 50 reads "SCORE 50".
    if (scoreLabel) {
        scoreLabel->SetText("SCORE " + CanvasController::ScoreLabel(ScoreManager::score)
                                           .value_or(std::to_string(ScoreManager::score)));
        SetAlpha(scoreLabel, 1);
    }
    // Done before the label is checked, so the game is entered even in a scene without a best
    // label.
    const int place = ScoreTable::Enter(
        {ScoreManager::score, ScoreManager::numLevel, engine::Device::Get().Today()});
    if (!bestLabel) return;
    if (ScoreManager::score > bestBeforeGame) {
        bestLabel->SetText("NEW BEST!");
        SetAlpha(bestLabel, 1);
    } else if (place > 1) {  // first without beating the best: the table is younger than it
        bestLabel->SetText("NEW " + ScoreTable::Ordinal(place) + " BEST");
        SetAlpha(bestLabel, 1);
    }
}
