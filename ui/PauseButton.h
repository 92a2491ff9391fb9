#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// The level's pause button: the music stops, time stands still and the pause panel shows.
class PauseButton : public engine::Component {
public:
    engine::ObjectRef pausePanel;

    /// A level that begins while time stands still (paused during the advertisement before
    /// a scene change) shows its panel, so it can be resumed.
    void Start() override;
    void Fields(engine::FieldVisitor& v) override;
    void Actions(engine::ActionVisitor& v) override;

    /// The button's action.
    void ShowPausePanel() { Pause("button"); }
    /// Pauses for `why` ("button", "key", "back", "focus", "background"); does nothing more
    /// while the game is already paused.
    void Pause(const char* why);
    /// Whether the game stands paused: time stopped and the panel shown.
    bool IsPaused() const;
};
