#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

/// One entry of the sound registry, set in the scene as a child object of BackGroundSound.
/// The registry gives each entry its own audio player when it is created.
class Sound : public engine::Component {
public:
    std::string name;  // the key callers use; compared exactly
    std::string clip;  // a clip of data/sounds
    float volume = 1;
    bool loop = false;
    engine::Ref<engine::AudioSource> source;  // created by the registry

    void Fields(engine::FieldVisitor& v) override;
};
