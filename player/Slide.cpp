/*
 * Moves an object along a line by frame time, looking the target up again after each wait because
 * it may be destroyed between frames.
 */
#include "player/Slide.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"

engine::Routine Slide(engine::ObjectRef target, engine::Vec2 from, engine::Vec2 to, float rate) {
    float i = 0;
    while (i < 1) {
        i += engine::Time::deltaTime() * rate;
        engine::GameObject* go = target.get();
        if (!go) co_return;
        const float t = engine::Clamp01(i);
        // Uses `to` itself at the end, so rounding cannot leave the object slightly off.
        const engine::Vec2 at = t < 1 ? from + (to - from) * t : to;
        go->SetPosition({at.x, at.y, 0});
        co_await engine::NextFrame{};
    }
}
