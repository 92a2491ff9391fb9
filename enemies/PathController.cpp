/*
 * Flattens the objects under a path into one ordered list of points and draws that list for the
 * debug view.
 */
#include "enemies/PathController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

GRUMBO_COMPONENT(PathController);

namespace {

// Visits depth first: with children A (holding A1) and B and two points of its own, go yields A,
// A1, B, then its points 0 and 1. An inactive child drops its whole subtree.
void AddActiveDescendants(const engine::GameObject& go, std::vector<engine::PathPoint>& out) {
    for (engine::ObjectHandle h : go.children()) {
        engine::GameObject* child = engine::Resolve(h);
        if (!child || !child->activeSelf()) continue;
        out.emplace_back(*child);
        AddActiveDescendants(*child, out);
    }
    for (size_t i = 0; i < go.points().size(); ++i) out.emplace_back(go, static_cast<int>(i));
}

}  // namespace

void PathController::Fields(engine::FieldVisitor& v) {
    v.Field("rayColor", rayColor);
}

void PathController::Collect() {
    path_objs.clear();
    AddActiveDescendants(gameObject(), path_objs);
    path_objs.shrink_to_fit();  // a level holds over a hundred paths
}

void PathController::DrawPath(engine::DebugCanvas& canvas) const {
    constexpr float kPointRadius = 0.1f;
    for (std::size_t i = 1; i < path_objs.size(); ++i) {
        // A point that no longer resolves leaves a gap here.
        if (!path_objs[i - 1] || !path_objs[i]) continue;
        const engine::Vec2 at = path_objs[i].position().xy();
        canvas.Line(path_objs[i - 1].position().xy(), at, rayColor);
        canvas.Circle(at, kPointRadius, rayColor);
    }
}
