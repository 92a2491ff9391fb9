#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "services/Sound.h"

/// The sound registry: every sound effect and music track is played and stopped by name.
/// Survives scene loads. Its entries are the Sound components of its child objects, in
/// child order.
class BackGroundSound : public engine::Component, public engine::SceneSingleton<BackGroundSound> {
public:
    /// The music group, stopped in this order whenever the music changes.
    static constexpr std::array<const char*, 5> kMusicGroup = {
        "backgroundscenes1", "backgroundscenes2", "beegetflower", "grumbopreparefall", "getrocket"};

    std::vector<engine::Ref<Sound>> sounds;

    void Awake() override;

    /// Starts the named entry from its beginning if the sound setting is on; logs "Deo tim
    /// thay" for an unknown name.
    void Play(const std::string& name);
    /// Stops the named entry whatever the setting; logs "Deo tim thay" for an unknown name.
    void Stop(const std::string& name);
    /// Stops the five tracks of the music group, in order.
    void StopMusicGroup();
    /// Stops the music group, then plays `track`.
    void ChangeMusic(const std::string& track);
    /// The track of the current level scene: "backgroundscenes2" in a type-2 scene.
    static std::string LevelMusic();
    /// Whether `name` is one of the music group (its volume follows the music volume).
    static bool IsMusic(const std::string& name);
    /// Gives every entry's player the entry's volume times the music or effects volume.
    void ApplyVolumes();

private:
    Sound* Find(const std::string& name) const;
};

/// The registry's calls for game code, made only while a registry exists (a board without
/// one, as in some tests, stays silent).
namespace sounds {
void Play(const std::string& name);
void Stop(const std::string& name);
void StopMusicGroup();
void ChangeMusic(const std::string& track);
void ApplyVolumes();
}  // namespace sounds
