/*
 * Polls keys and app events each frame and turns them into calls on PauseButton and Resume.
 * PauseButton's IsPaused picks the direction: a running level looks for a reason to pause, a
 * paused one for a key to resume.
 */
#include "ui/PauseKeys.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "services/AdsManager.h"
#include "ui/PauseButton.h"
#include "ui/Resume.h"
#include "ui/SettingsPanel.h"

GRUMBO_COMPONENT(PauseKeys);

using engine::AppEvent;
using engine::Key;
using engine::AppEvents::Happened;
using engine::Keyboard::GetKeyDown;

void PauseKeys::Fields(engine::FieldVisitor& v) {
    v.Field("pauseButton", pauseButton);
    v.Field("resume", resume);
}

void PauseKeys::Update() {
    if (SettingsPanel::HasKeys()) return;  // its keys close it, over the pause panel
    engine::GameObject* pauseObject = pauseButton.get();
    auto* pause = pauseObject ? pauseObject->GetComponent<PauseButton>() : nullptr;
    if (!pause) return;
    // A key pressed on an interstitial is the page's (Escape closes it), not the level's.
    const AdsManager* ads = AdsManager::instance.get();
    if (ads && ads->interstitialOnScreen) return;
    if (!pause->IsPaused()) {
        if (const char* why = PauseReason()) pause->Pause(why);
        // Ends the frame here, because Escape, P, Back and the pad's Start serve both directions:
        // the press that paused would otherwise resume at once.
        return;
    }
    const bool resumeAsked = GetKeyDown(Key::Escape) || GetKeyDown(Key::P) ||
                             GetKeyDown(Key::Back) || GetKeyDown(Key::PadStart) ||
                             GetKeyDown(Key::PadB);
    engine::GameObject* resumeObject = resume.get();
    auto* button = resumeObject ? resumeObject->GetComponent<Resume>() : nullptr;
    if (button && resumeAsked) button->StopShowPanel();
}

// The first match wins, so app events are reported ahead of keys: focus lost and Escape in one
// frame give "focus". The pad's B is absent because it only resumes.
const char* PauseKeys::PauseReason() {
    if (Happened(AppEvent::FocusLost)) return "focus";
    if (Happened(AppEvent::Background)) return "background";
    if (GetKeyDown(Key::Back)) return "back";
    if (GetKeyDown(Key::Escape) || GetKeyDown(Key::P) || GetKeyDown(Key::PadStart)) return "key";
    return nullptr;
}
