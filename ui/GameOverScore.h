#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/gfx/Text.h"

/// Goes with the game-over label on its object: while that label shows, `scoreLabel` shows
/// the final score and `bestLabel` shows "NEW BEST!" when the game beat the best score that
/// stood when it began, else "NEW 3RD BEST" and the like when it made the table of best
/// games, which it enters the game in as the label shows. It only reads the game state.
class GameOverScore : public engine::Component {
public:
    engine::Ref<engine::Text> scoreLabel;
    engine::Ref<engine::Text> bestLabel;

    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

    /// The best score that stood when the game in progress began (kept across scenes).
    static inline int32_t bestBeforeGame = 0;
    /// Notes the best score while the game state is still that of a new game.
    static void NoteNewGame();
    static void ResetClassState() { bestBeforeGame = 0; }

private:
    void Show(bool on);

    bool shown_ = false;
};
