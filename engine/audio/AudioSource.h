#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {

/// Plays one synthesised clip (data/sounds). Headless runs make the same calls without a
/// device. While disabled it plays nothing.
class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    /// Starts the clip from its beginning (restarting it if it is sounding).
    void Play();
    void Stop();
    bool isPlaying() const;

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
