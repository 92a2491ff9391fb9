#pragma once
#include <cstdint>

namespace engine {

/// Game time. Every frame is one fixed step of 1/60 s of real time; game time advances by
/// that step times the time scale, so a scale of 0 freezes waits and motion.
class Clock {
public:
    static constexpr double kStep = 1.0 / 60.0;

    /// Begins frame `frame()+1` (the first call begins frame 0).
    void Advance() {
        frame_ = started_ ? frame_ + 1 : 0;
        started_ = true;
        delta_ = kStep * timeScale_;
        time_ += delta_;
    }
    uint64_t frame() const { return frame_; }
    double time() const { return time_; }
    float deltaTime() const { return static_cast<float>(delta_); }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

private:
    uint64_t frame_ = 0;
    bool started_ = false;
    double time_ = 0;
    double delta_ = 0;
    float timeScale_ = 1;
};

/// The game's view of the clock.
namespace Time {
float deltaTime();
float time();
float timeScale();
void SetTimeScale(float s);
uint64_t frameCount();
}  // namespace Time

}  // namespace engine
