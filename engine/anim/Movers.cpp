#include "engine/anim/Movers.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"

namespace engine {

Routine Slide(ObjectRef target, Vec2 from, Vec2 to, float rate) {
    float i = 0;
    while (i < 1) {
        i += Time::deltaTime() * rate;
        GameObject* go = target.get();
        if (!go) co_return;
        const float t = Clamp01(i);
        const Vec2 at = t < 1 ? from + (to - from) * t : to;
        go->SetPosition({at.x, at.y, 0});
        co_await NextFrame{};
    }
}

}  // namespace engine
