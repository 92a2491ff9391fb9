#pragma once
#include "engine/core/Math.h"

namespace engine {

/// Where the debug view (F3) draws lines and circles, in world units, over the scene.
class DebugCanvas {
public:
    virtual ~DebugCanvas() = default;
    virtual void Line(Vec2 from, Vec2 to, Color c) = 0;
    virtual void Circle(Vec2 centre, float radius, Color c) = 0;
};

/// A component that shows itself in the debug view: while the view is on, the renderer
/// calls DrawDebug of every such component of an active object after the scene.
class DebugDrawn {
public:
    virtual ~DebugDrawn() = default;
    virtual void DrawDebug(DebugCanvas& canvas) const = 0;
};

}  // namespace engine
