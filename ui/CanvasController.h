#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/gfx/Text.h"

/// The HUD of a level scene: score, best score, countdown, level and lives, and the black
/// panel raised behind an interstitial. It shows a snapshot of the game state that each
/// refresh takes 0.2 s after it was asked for.
class CanvasController : public engine::Component, public engine::SceneSingleton<CanvasController> {
public:
    engine::Ref<engine::Text> scoreObjText;
    engine::Ref<engine::Text> timeObjText;
    engine::Ref<engine::Text> topScoreObjText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> lifeText;
    engine::ObjectRef blackPanel;  // inactive until an interstitial shows

    // The snapshot of the game state that the labels show.
    int32_t score = 0;
    int32_t topScore = 0;
    int32_t level = 0;
    int32_t life = 0;
    int32_t timeDown = 0;

    void Awake() override;
    void Start() override;
    void Fields(engine::FieldVisitor& v) override;

    /// Asks for a refresh: 0.2 s from now the snapshot is taken and every label rewritten.
    void UpdateUI();
    /// UpdateUI of the HUD singleton; without one, logs "can not update".
    static void RequestUpdateUI();
    /// Rewrites the countdown label from the snapshot.
    void DisPlayTime();
    void ShowBlackPanel();

    void UpdateScore();
    void DisPlayScoreText();
    void DisPlayTopScoreText();
    void DisplayLevel();
    void DisplayLife();
    /// Moves the camera up to make room for the banner at the top of the screen.
    void UpdateResolution();

    // Label texts; nothing means the label keeps its text.
    static std::optional<std::string> ScoreLabel(int32_t value);
    static std::optional<std::string> TimeLabel(int32_t value);
    static std::string TwoDigitLabel(int32_t value);
    /// `value` zero-padded to seven digits as the score labels show it, held within 0 and
    /// 9999999: the best score beside the field and on the title.
    static std::string SevenDigits(int32_t value);
    /// How far the camera moves up for a banner of `bannerPixels`; nothing for no move.
    static std::optional<float> CameraShift(float bannerPixels, int screenPixels,
                                            float orthographicSize, int32_t scenesNumber);

private:
    engine::Routine Refresh();
};
