/*
 * Switches off the player of the menu music and loads scene 1.
 */
#include "ui/PlayButton.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

GRUMBO_COMPONENT(PlayButton);

namespace {
constexpr int kFirstLevelScene = 1;
}  // namespace

void PlayButton::Fields(engine::FieldVisitor& v) {
    v.Field("mainSound", mainSound);
}

void PlayButton::Actions(engine::ActionVisitor& v) {
    v.Action("Play", [this] { Play(); });
}

// Resets no game state; MenuButton calls NewGame() before it loads the menu.
void PlayButton::Play() {
    engine::GameObject* music = mainSound.get();
    // A missing object or player only skips the silencing; the level still loads.
    if (auto* source = music ? music->GetComponent<engine::AudioSource>() : nullptr)
        source->enabled = false;
    engine::LoadScene(kFirstLevelScene);
}
