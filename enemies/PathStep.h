#pragma once
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

/// One frame of travel along a path of points for `mover`, heading for point `index`:
/// 1. the target T is that point's position and S the mover's own, x and y only;
/// 2. with d = |T - S|, the mover is put on T when d is 0 or d <= speed·dt (speed·dt not
///    negative), otherwise moved speed·dt toward T; z becomes 0;
/// 3. when d (measured before this move) is at most `reach`, `index` goes up by one, so a
///    point is passed in the first frame that starts within reach of it.
/// Returns whether the path is finished: `index` is at least the number of points. An
/// index outside the path moves nothing.
bool PathStep(GameObject& mover, const std::vector<ObjectRef>& points, int& index, float speed,
              float reach, float dt);

}  // namespace engine
