/*
 * Builds the HUD's label texts from a snapshot of the score state and lifts the camera to make
 * room for a banner. UpdateUI starts a routine that waits, copies ScoreManager's statics into the
 * members and then calls the display methods, which format those members and read nothing newer. A
 * label function that returns nothing leaves the old text standing. The label and shift functions
 * are static and work from their arguments alone, so they can be called without a HUD.
 */
#include "ui/CanvasController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/gfx/Camera.h"
#include "rules/GameManagerController.h"
#include "rules/ScoreManager.h"
#include "services/AdsManager.h"
#include "services/SaveManager.h"

GRUMBO_COMPONENT(CanvasController);

namespace {

constexpr float kRefreshDelay = 0.2f;
// Seven digits, zero-padded; values outside these bounds leave the label as it is.
constexpr int32_t kLeastScoreShown = 100;
constexpr int32_t kMostScoreShown = 9999999;
constexpr size_t kScoreDigits = 7;
// The camera's shift for a banner: the banner's height in world units plus this trim.
constexpr float kBannerTrimSceneTwo = -0.6f;
constexpr float kBannerTrim = -0.7f;

// The decimal text of `value` with `zeros` zeros in front.
std::string Zeros(size_t zeros, int32_t value) {
    return std::string(zeros, '0') + std::to_string(value);
}

// An unset label and an empty optional are both skipped here, so the display methods need no
// checks of their own.
void Write(const engine::Ref<engine::Text>& label, const std::optional<std::string>& text) {
    if (label && text) label->SetText(*text);
}

}  // namespace

void CanvasController::Awake() {
    ClaimInstance(this);
    // Even a copy that is removing itself reads the save file.
    SaveManager::LoadFile();
}

void CanvasController::Start() {
    // The countdown is put back to its start before the refresh is asked for, so the delayed
    // snapshot can't pick up a value left by the previous level.
    ScoreManager::timeDown = ScoreManager::kStartTimeDown;
    UpdateUI();
    UpdateResolution();
}

void CanvasController::Fields(engine::FieldVisitor& v) {
    v.Field("scoreObjText", scoreObjText);
    v.Field("timeObjText", timeObjText);
    v.Field("topScoreObjText", topScoreObjText);
    v.Field("levelText", levelText);
    v.Field("lifeText", lifeText);
    v.Field("blackPanel", blackPanel);
}

void CanvasController::UpdateUI() {
    if (!engine::CanCall(*this)) {
        engine::Log::Write("can not update");
        return;
    }
    // Nothing here cancels a refresh that is still waiting: two requests within the delay both
    // run, and the later one writes the newer state.
    StartRoutine(Refresh());
}

void CanvasController::RequestUpdateUI() {
    if (CanvasController* hud = instance.get()) {
        hud->UpdateUI();
    } else {
        engine::Log::Write("can not update");
    }
}

engine::Routine CanvasController::Refresh() {
    co_await engine::Wait{kRefreshDelay};
    // The snapshot has to come first, as the display calls below read only the members it fills.
    UpdateScore();
    DisPlayScoreText();
    DisPlayTopScoreText();
    DisplayLevel();
    DisplayLife();
    DisPlayTime();
}

void CanvasController::UpdateScore() {
    score = ScoreManager::score;
    // A demo's points are not the device's: its best is shown as stored, as the side panel does.
    topScore = engine::InDemo() ? engine::GetPref("TopScore", 0) : ScoreManager::topScore;
    level = ScoreManager::numLevel;
    life = ScoreManager::lifeNum;
    timeDown = ScoreManager::timeDown;
}

void CanvasController::DisPlayScoreText() {
    Write(scoreObjText, ScoreLabel(score));
}
void CanvasController::DisPlayTopScoreText() {
    Write(topScoreObjText, ScoreLabel(topScore));
}
void CanvasController::DisplayLevel() {
    Write(levelText, TwoDigitLabel(level));
}
void CanvasController::DisplayLife() {
    Write(lifeText, TwoDigitLabel(life));
}
void CanvasController::DisPlayTime() {
    Write(timeObjText, TimeLabel(timeDown));
}

void CanvasController::ShowBlackPanel() {
    if (blackPanel) blackPanel->SetActive(true);
}

std::optional<std::string> CanvasController::ScoreLabel(int32_t value) {
    // The upper bound also protects the subtraction below, which is unsigned and would wrap for a
    // number of more than seven digits. For example, 500 has three digits, gets four zeros and
    // reads "0000500", while 50 gives nothing.
    if (value < kLeastScoreShown || value > kMostScoreShown) return std::nullopt;
    return Zeros(kScoreDigits - std::to_string(value).size(), value);
}

std::optional<std::string> CanvasController::TimeLabel(int32_t value) {
    // Zero has its own text because the next test would otherwise drop it with the rest of the
    // values below 100. 900 becomes "0900" and 4000 stays "4000".
    if (value == 0) return "0000";
    if (value < 100) return std::nullopt;
    return Zeros(value < 1000 ? 1 : 0, value);
}

std::string CanvasController::SevenDigits(int32_t value) {
    // Holding the value first means there is a text for every input: -50 gives "0000000" and
    // 12000000 gives "9999999".
    const int32_t held = std::clamp(value, 0, kMostScoreShown);
    return Zeros(kScoreDigits - std::to_string(held).size(), held);
}

std::string CanvasController::TwoDigitLabel(int32_t value) {
    return Zeros(value <= 9 ? 1 : 0, value);
}

std::optional<float> CanvasController::CameraShift(float bannerPixels, int screenPixels,
                                                   float orthographicSize, int32_t scenesNumber) {
    // Written as a negated comparison so that a size that is not a number is refused too, along
    // with zero and negative ones.
    if (screenPixels <= 0 || !(orthographicSize > 0)) return std::nullopt;
    // The orthographic size is half the view's height. With 1000 pixels and size 5 there are 100
    // pixels to a unit, so a 100 pixel banner is 1 unit high and the shift is 0.3, or 0.4 in scene
    // 2.
    const float pixelsPerUnit = static_cast<float>(screenPixels) / (2 * orthographicSize);
    float offset = bannerPixels / pixelsPerUnit;
    // Tested before the trim is added, so that having no banner means no move rather than a move
    // by the trim alone.
    if (!(offset > 0)) return std::nullopt;
    offset += scenesNumber == 2 ? kBannerTrimSceneTwo : kBannerTrim;
    return offset;
}

void CanvasController::UpdateResolution() {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const GameManagerController* scene = GameManagerController::instance.get();
    const std::optional<float> shift =
        CameraShift(AdsManager::CurrentBannerHeight(), engine::Screen::height(),
                    camera->orthographicSize, scene ? scene->scenesNumber : 0);
    if (!shift) return;
    engine::GameObject& go = camera->gameObject();
    engine::Vec3 p = go.position();
    // The shift is added to the present height, so calling this again while a banner shows raises
    // the camera again. Start calls it once.
    p.y += *shift;
    go.SetPosition(p);
}
