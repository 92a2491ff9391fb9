#include "enemies/PathController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

GRUMBO_COMPONENT(PathController);

namespace {

void AddActiveDescendants(const engine::GameObject& go, std::vector<engine::ObjectRef>& out) {
    for (engine::ObjectHandle h : go.children()) {
        engine::GameObject* child = engine::Resolve(h);
        if (!child || !child->activeSelf()) continue;
        out.emplace_back(child);
        AddActiveDescendants(*child, out);
    }
}

}  // namespace

void PathController::Fields(engine::FieldVisitor& v) {
    v.Field("rayColor", rayColor);
}

void PathController::Collect() {
    path_objs.clear();
    AddActiveDescendants(gameObject(), path_objs);
}
