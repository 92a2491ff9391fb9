/*
 * Builds a list of named sounds from the child objects and plays, stops and sets the volume of
 * them by name. Awake must run first, since it gives the entries their players and fills the list
 * that Find and ApplyVolumes walk. The functions in the sounds namespace forward to the current
 * instance.
 */
#include "services/BackGroundSound.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "rules/GameManagerController.h"
#include "ui/Setting.h"

GRUMBO_COMPONENT(BackGroundSound);

void BackGroundSound::Awake() {
    gameObject().DontDestroyOnLoad();
    if (!ClaimInstance(this)) return;
    for (engine::ObjectHandle h : gameObject().children()) {
        engine::GameObject* child = engine::Resolve(h);
        Sound* entry = child ? child->GetComponent<Sound>() : nullptr;
        // A child that no longer resolves or has no Sound is passed over and gets no player.
        if (!entry) continue;
        // Every entry gets its own player on the registry's object.
        auto* source = gameObject().AddComponent<engine::AudioSource>();
        source->clip = entry->clip;
        source->loop = entry->loop;
        entry->source = source;
        sounds.emplace_back(entry);
    }
    // Runs after the loop because it works on the finished list.
    ApplyVolumes();
}

void BackGroundSound::ApplyVolumes() {
    const float music = Setting::MusicVolume();
    const float effects = Setting::EffectsVolume();
    // With an entry volume of 0.5, music at 0.4 and effects at 1, "getrocket" plays at 0.2 and a
    // name outside the group at 0.5. The product is stored in the player, so a changed setting has
    // no effect until this runs again.
    for (const engine::Ref<Sound>& entry : sounds)
        if (entry && entry->source)
            entry->source->volume = entry->volume * (IsMusic(entry->name) ? music : effects);
}

bool BackGroundSound::IsMusic(const std::string& name) {
    return std::find(kMusicGroup.begin(), kMusicGroup.end(), name) != kMusicGroup.end();
}

void BackGroundSound::Play(const std::string& name) {
    Sound* entry = Find(name);
    // Sound switched off is not an error: the trace records the call as unheard and nothing is
    // logged.
    const bool heard = entry && Setting::sound == 1;
    engine::TraceEvent("play").Str("name", name).Bool("heard", heard);
    if (!entry) {
        engine::Log::Write("Deo tim thay");
        return;
    }
    if (heard && entry->source) entry->source->Play();
}

void BackGroundSound::Stop(const std::string& name) {
    Sound* entry = Find(name);
    engine::TraceEvent("stop").Str("name", name);
    if (!entry) {
        engine::Log::Write("Deo tim thay");
        return;
    }
    if (entry->source) entry->source->Stop();
}

void BackGroundSound::StopMusicGroup() {
    for (const char* name : kMusicGroup) Stop(name);
}

void BackGroundSound::ChangeMusic(const std::string& track) {
    // Stopping comes first, so a track that belongs to the group is not silenced by its own
    // change. With the sound setting off the old music still stops and nothing replaces it.
    StopMusicGroup();
    Play(track);
}

std::string BackGroundSound::LevelMusic() {
    const GameManagerController* scene = GameManagerController::instance.get();
    // Without a scene controller the first track is the answer.
    return scene && scene->scenesNumber == 2 ? "backgroundscenes2" : "backgroundscenes1";
}

Sound* BackGroundSound::Find(const std::string& name) const {
    // The match is exact, and of two entries with the same name the earlier child is used.
    for (const engine::Ref<Sound>& entry : sounds)
        if (entry && entry->name == name) return entry.get();
    return nullptr;
}

namespace sounds {

void Play(const std::string& name) {
    if (BackGroundSound* s = BackGroundSound::instance.get()) s->Play(name);
}

void Stop(const std::string& name) {
    if (BackGroundSound* s = BackGroundSound::instance.get()) s->Stop(name);
}

void StopMusicGroup() {
    if (BackGroundSound* s = BackGroundSound::instance.get()) s->StopMusicGroup();
}

void ChangeMusic(const std::string& track) {
    if (BackGroundSound* s = BackGroundSound::instance.get()) s->ChangeMusic(track);
}

// A call made before a registry exists loses nothing, as Awake reads the volumes itself.
void ApplyVolumes() {
    if (BackGroundSound* s = BackGroundSound::instance.get()) s->ApplyVolumes();
}

}  // namespace sounds
