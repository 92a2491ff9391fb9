/*
 * Pauses a level through the time scale and the panel, and reads the paused state back from those
 * two instead of keeping a flag of its own.
 */
#include "ui/PauseButton.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "services/BackGroundSound.h"
#include "ui/MenuEvent.h"

GRUMBO_COMPONENT(PauseButton);

void PauseButton::Start() {
    engine::GameObject* panel = pausePanel.get();
    if (panel && engine::Time::timeScale() == 0) panel->SetActive(true);
}

void PauseButton::Fields(engine::FieldVisitor& v) {
    v.Field("pausePanel", pausePanel);
}

void PauseButton::Actions(engine::ActionVisitor& v) {
    v.Action("ShowPausePanel", [this] { ShowPausePanel(); });
}

void PauseButton::Pause(const char* why) {
    // A second cause, such as the background after lost focus, must not trace another pause.
    if (IsPaused()) return;
    sounds::StopMusicGroup();
    engine::Time::SetTimeScale(0);
    if (engine::GameObject* panel = pausePanel.get()) panel->SetActive(true);
    engine::TraceEvent("pause").Str("why", why);
    // Comes after the time scale is set, since the event records it.
    WriteMenuEvent("ShowPausePanel");
}

// Stopped time with a hidden panel does not count, so Pause can still bring the panel up.
bool PauseButton::IsPaused() const {
    const engine::GameObject* panel = pausePanel.get();
    return engine::Time::timeScale() == 0 && panel && panel->activeSelf();
}
