#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {

/// Plays one synthesised clip (data/sounds/NAME.json is the clip NAME). Headless runs
/// make the same calls without a device. While disabled or hidden it plays nothing:
/// disabling it or hiding its object stops it, and with `playOnAwake` it starts each
/// time it becomes active and enabled (checked once a frame, in the physics phase).
class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1;  // 0..1
    bool loop = false;
    bool playOnAwake = false;

    /// Starts the clip from its beginning (restarting it if it is sounding). Does nothing
    /// while disabled or hidden, or without a clip; an unknown clip is logged once.
    void Play();
    void Stop();
    /// True from Play until Stop, or until the clip's length has passed in game time
    /// (never, for a looping clip); false while disabled or hidden.
    bool isPlaying() const;

    void Awake() override;
    void Fields(FieldVisitor& v) override;
    void Actions(ActionVisitor& v) override;
};

}  // namespace engine
