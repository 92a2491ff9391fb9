#pragma once

namespace engine::audio {

/// While it lives, the process's stderr goes nowhere: the sound drivers under SDL (ALSA's
/// library above all) write pages of their own when no device answers, and the game says
/// it in one line of its own instead. One implementation per system (engine/platform).
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;  // stderr's own descriptor while it points elsewhere
};

}  // namespace engine::audio
