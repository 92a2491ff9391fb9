/*
 * Exposes the side-bar anchor's fields and scans the world for an active one, which makes
 * Renderer::Draw ask for side bars.
 */
#include "engine/gfx/SideAnchor.h"

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {

GRUMBO_COMPONENT(SideAnchor);

void SideAnchor::Fields(FieldVisitor& v) {
    v.Field("side", side);
    v.Field("at", at);
    v.Field("fill", fill);
    v.Field("minWidth", minWidth);
}

bool HasSideUi(const World& world) {
    bool found = false;
    world.ForEachWithComponents([&found](GameObject& go) {
        // Once one is found, later objects return early so they cannot overwrite the result.
        if (found || go.pendingDestroy() || !go.activeInHierarchy()) return;
        const auto* a = go.GetComponent<SideAnchor>();
        found = a && a->enabled;
    });
    return found;
}

}  // namespace engine
