/*
 * Moves objects in the x-y plane, either as a routine spread over frames or by one step per call.
 */
#include "engine/anim/Movers.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"

namespace engine {

Routine Slide(ObjectRef target, Vec2 from, Vec2 to, float rate) {
    float i = 0;
    while (i < 1) {
        i += Time::deltaTime() * rate;
        // Looked up again each frame, as the object may be removed while the routine waits.
        GameObject* go = target.get();
        if (!go) co_return;
        const float t = Clamp01(i);
        // Uses `to` itself at the end, because the interpolated sum could miss it by rounding.
        const Vec2 at = t < 1 ? from + (to - from) * t : to;
        go->SetPosition({at.x, at.y, 0});
        co_await NextFrame{};
    }
}

Vec3 PathPoint::position() const {
    const GameObject* go = object();
    if (!go) return {};
    return point_ < 0 ? go->position()
                      : go->TransformPoint(go->points()[static_cast<size_t>(point_)]);
}

bool PathStep(GameObject& mover, const std::vector<PathPoint>& points, int& index, float speed,
              float reach, float dt) {
    const int count = static_cast<int>(points.size());
    // An empty point or a negative index leaves the mover in place and reports the path as
    // unfinished.
    if (index < 0 || index >= count || !points[index]) return index >= count;
    const Vec2 target = points[index].position().xy();
    const Vec2 start = mover.position().xy();
    const Vec2 toTarget = target - start;
    const float d = toTarget.Length();
    const float step = speed * dt;
    // Testing d == 0 first avoids dividing by it. With d = 10 and step = 4 the mover goes 0.4 of
    // the way.
    const Vec2 to = d == 0 || (step >= 0 && d <= step) ? target : start + toTarget * (step / d);
    mover.SetPosition({to.x, to.y, 0});
    if (d <= reach) ++index;
    return index >= count;
}

}  // namespace engine
