/*
 * Forwards an AudioSource's calls to the engine's AudioSystem, which holds the playing state; the
 * component keeps nothing but its settings.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"

namespace engine {

GRUMBO_COMPONENT(AudioSource);

void AudioSource::Play() {
    AudioSystem::Of(Engine::Get()).Play(*this);
}

void AudioSource::Stop() {
    AudioSystem::Of(Engine::Get()).Stop(*this);
}

// The system's voice still counts as playing between a disable and the next Step, so the enabled
// and callable tests come first here.
bool AudioSource::isPlaying() const {
    return enabled && Engine::Get().CanCall(*this) &&
           AudioSystem::Of(Engine::Get()).IsPlaying(*this);
}

void AudioSource::Awake() {
    AudioSystem::Of(Engine::Get()).Register(*this);
}

void AudioSource::Fields(FieldVisitor& v) {
    v.Field("clip", clip);
    v.Field("volume", volume);
    v.Field("loop", loop);
    v.Field("playOnAwake", playOnAwake);
}

void AudioSource::Actions(ActionVisitor& v) {
    v.Action("Play", [this] { Play(); });
    v.Action("Stop", [this] { Stop(); });
}

}  // namespace engine
