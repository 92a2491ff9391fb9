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

/// The steps of the debug view, in the order F3 goes through them: off, the colliders, then
/// the colliders with what a DebugDrawn component shows only on request (such as paths).
enum class DebugView { Off, Colliders, Details };

/// A component that shows itself in the debug view: while the view is on, the renderer
/// calls DrawDebug of every such component of an active object after the scene, when the
/// component draws at the view's step.
class DebugDrawn {
public:
    virtual ~DebugDrawn() = default;
    /// Whether it draws at `view` (never Off); by default at every step.
    virtual bool DrawsAt(DebugView /*view*/) const { return true; }
    virtual void DrawDebug(DebugCanvas& canvas) const = 0;
};

}  // namespace engine
