#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

/// Movers: routines that move an object frame by frame, awaited as steps of a game
/// routine (`co_await engine::Slide(...)`), and the path step that a per-frame update
/// calls once a frame.
namespace engine {

/// The straight move from `from` to `to`. Each frame the progress grows by frame time ×
/// `rate` (1 / seconds of the move), the object is put at the point of the progress clamped
/// to 0..1 (world position, z = 0), and the slide waits one frame; it ends in the first
/// frame that finds the progress at 1 or more, so the last position set is exactly `to`.
/// Ends early if the object is gone.
Routine Slide(ObjectRef target, Vec2 from, Vec2 to, float rate);

/// One waypoint of a path: an object's own position, or one of the places of its
/// points() list. It reads as empty once the object is removed.
class PathPoint {
public:
    PathPoint() = default;
    /// The object itself with `point` -1, else its points()[point].
    explicit PathPoint(const GameObject& object, int point = -1)
        : object_(object.handle()), point_(point) {}
    explicit operator bool() const { return IsAlive(object_); }
    /// The object it belongs to, or nullptr once removed.
    GameObject* object() const { return Resolve(object_); }
    /// Its world position now.
    Vec3 position() const;

private:
    ObjectHandle object_;
    int point_ = -1;
};

/// One frame of travel along a path of points for `mover`, heading for point `index`:
/// 1. the target T is that point's position and S the mover's own, x and y only;
/// 2. with d = |T - S|, the mover is put on T when d is 0 or d <= speed·dt (speed·dt not
///    negative), otherwise moved speed·dt toward T; z becomes 0;
/// 3. when d (measured before this move) is at most `reach`, `index` goes up by one, so a
///    point is passed in the first frame that starts within reach of it.
/// Returns whether the path is finished: `index` is at least the number of points. An
/// index outside the path moves nothing.
bool PathStep(GameObject& mover, const std::vector<PathPoint>& points, int& index, float speed,
              float reach, float dt);

}  // namespace engine
