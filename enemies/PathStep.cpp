/*
 * Moves an object one frame towards its current path point.
 */
#include "enemies/PathStep.h"

namespace engine {

bool PathStep(GameObject& mover, const std::vector<ObjectRef>& points, int& index, float speed,
              float reach, float dt) {
    const int count = static_cast<int>(points.size());
    // An index past the end reports finished; a negative index or an empty point reports
    // unfinished.
    if (index < 0 || index >= count || !points[index]) return index >= count;
    const Vec2 target = points[index]->position().xy();
    const Vec2 start = mover.position().xy();
    const Vec2 toTarget = target - start;
    const float d = toTarget.Length();
    const float step = speed * dt;
    // With d 5 and step 1 the mover covers a fifth of the way; testing d first avoids dividing by
    // zero.
    const Vec2 to = d == 0 || (step >= 0 && d <= step) ? target : start + toTarget * (step / d);
    mover.SetPosition({to.x, to.y, 0});
    if (d <= reach) ++index;
    return index >= count;
}

}  // namespace engine
