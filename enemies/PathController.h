#pragma once
#include <cstddef>
#include <vector>

#include "engine/anim/Movers.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gfx/DebugDraw.h"

/// A waypoint path: its points are the active objects under it, in hierarchy order (each
/// parent before its children, depth first), the path object itself excluded, where an
/// object's own points() list comes after its children. Flyers and
/// caterpillars travel them point by point with the path step (engine/anim/Movers.h).
class PathController : public engine::Component {
public:
    /// The points, gathered when the path first becomes active; nothing changes the list
    /// afterwards. A point's place is its world position, x and y only.
    std::vector<engine::PathPoint> path_objs;
    /// Colour of the path in the debug view.
    engine::Color rayColor{1, 1, 1, 1};

    void Awake() override { Collect(); }
    /// For the debug view: a line through consecutive points and a circle of radius 0.1
    /// around every point after the first, in `rayColor`. A level holds over a hundred
    /// paths, so only the flyers draw theirs (PathFlyer).
    void DrawPath(engine::DebugCanvas& canvas) const;
    void Fields(engine::FieldVisitor& v) override;

    /// Gathers `path_objs` from the descendants as they are now.
    void Collect();
    std::size_t Count() const { return path_objs.size(); }
};
