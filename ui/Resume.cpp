/*
 * Ends a pause: music, time and panel are restored in one call, which the button and PauseKeys
 * share.
 */
#include "ui/Resume.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "services/BackGroundSound.h"
#include "ui/MenuEvent.h"

GRUMBO_COMPONENT(Resume);

void Resume::Fields(engine::FieldVisitor& v) {
    v.Field("pausePanel", pausePanel);
}

void Resume::Actions(engine::ActionVisitor& v) {
    v.Action("StopShowPanel", [this] { StopShowPanel(); });
}

void Resume::StopShowPanel() {
    // The level music, whatever played before the pause.
    sounds::Play(BackGroundSound::LevelMusic());
    engine::Time::SetTimeScale(1);
    if (engine::GameObject* panel = pausePanel.get()) panel->SetActive(false);
    // Written last, so the event records the running time scale of 1.
    WriteMenuEvent("StopShowPanel");
}
