/*
 * Reads the stored sound setting at awake and, in scene 0 only, switches the music player on its
 * own object to match.
 */
#include "ui/MainSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

GRUMBO_COMPONENT(MainSound);

namespace {
constexpr int kMainMenu = 0;
}  // namespace

void MainSound::Awake() {
    notFirstTime = engine::GetPref("NotFirst", 0);
    if (notFirstTime != 1) {
        // The first start of the menu turns the sound on and ends the first run.
        engine::SetPref("sound", 1);
        notFirstTime = 1;
        // Setting reads this key but does not write it, so this write is what keeps its Awake from
        // turning the sound on again at later starts.
        engine::SetPref("NotFirst", 1);
    }
    sound = engine::GetPref("sound", 0);
    if (engine::ActiveScene() != kMainMenu) return;
    if (auto* music = GetComponent<engine::AudioSource>()) music->enabled = sound == 1;
}

void MainSound::Actions(engine::ActionVisitor& v) {
    v.Action("ChangeSource", [this] { ChangeSource(); });
}

void MainSound::ChangeSource() {
    // The sound field keeps its value from Awake, so pressing again sets the same state once more.
    if (auto* music = GetComponent<engine::AudioSource>()) music->enabled = sound == 0;
}
