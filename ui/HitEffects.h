#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/gfx/Image.h"

/// The motion that shows a hit: puffs and bursts of pixels thrown from a point, and short
/// shakes of the screen. The pixels are a fixed set of small images placed in the scene and
/// used in turn, so a burst creates no object; the shakes move only the drawing, never an
/// object the game reads. With the "reducedMotion" preference set neither shows. No random
/// draw is taken: the pixels fly along a fixed fan of directions.
class HitEffects : public engine::Component, public engine::SceneSingleton<HitEffects> {
public:
    std::vector<engine::Ref<engine::Image>> pixels;  // hidden by alpha 0 when idle
    float pixelSeconds = 0.45f;
    float pixelSpeed = 2;  // play-field units a second as a pixel leaves
    float gravity = 4;     // play-field units a second squared, pulling the pixels down

    void Awake() override;
    void Start() override;
    void Update() override;
    void Fields(engine::FieldVisitor& v) override;

    /// Throws `count` pixels of colour `c` from a world position.
    static void Burst(engine::Vec3 world, engine::Color c, int count);
    /// Shakes the drawn world by up to `units` world units for `seconds`, fading out.
    static void ShakeScreen(float seconds, float units);
    /// The player asked for still pictures: no shakes, no bursts.
    static bool ReducedMotion();

private:
    struct Pixel {
        engine::Vec2 at, velocity;
        float age = -1;  // below 0: idle
    };
    void Throw(engine::Vec3 world, engine::Color c, int count);
    void StepPixels(float dt);
    void StepShake(float dt);

    std::vector<Pixel> state_;
    size_t next_ = 0;
    int fan_ = 0;  // turns each burst's fan so neighbouring bursts differ
    float shakeLeft_ = 0, shakeSeconds_ = 0, shakeUnits_ = 0;
    int shakeFrame_ = 0;
};
