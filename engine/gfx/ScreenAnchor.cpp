/*
 * Works out where UI goes when the output has space outside the play field. StripRoom first
 * measures the whole world's need, and Letterbox::Fit turns that into a strip or none. PlaceUi
 * then takes the granted strip and side widths and places one object at a time: side bar first,
 * then strip, then its ordinary field position.
 */
#include "engine/gfx/ScreenAnchor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/SideAnchor.h"

namespace engine {

GRUMBO_COMPONENT(ScreenAnchor);

void ScreenAnchor::Fields(FieldVisitor& v) {
    v.Field("bottom", bottom);
    v.Field("size", size);
    v.Field("alpha", alpha);
}

namespace {

const ScreenAnchor* LiveAnchor(const GameObject& go) {
    const auto* a = go.GetComponent<ScreenAnchor>();
    return a && a->enabled ? a : nullptr;
}

// Both dimensions must be above zero to replace the image's own size; {2, 0} changes nothing.
Vec2 StripSize(const ScreenAnchor& a, Vec2 own) {
    return a.size.x > 0 && a.size.y > 0 ? a.size : own;
}

}  // namespace

UiPlace PlaceUi(const GameObject& go, Vec2 imageSize, float strip, float side) {
    // An enabled SideAnchor wins over a ScreenAnchor, even when its bar is too narrow and the UI
    // ends up hidden.
    if (const auto* s = go.GetComponent<SideAnchor>(); s && s->enabled) {
        UiPlace p{{}, imageSize, 0, false, true, side <= 0 || side < s->minWidth};
        const float edge = Field::kHalfWidth + side / 2;  // the bar's middle
        if (s->fill)
            return {{s->side < 0 ? -edge : edge, 0},
                    {side, 2 * Field::kHalfHeight},
                    0,
                    false,
                    true,
                    p.hidden};
        p.centre = {(s->side < 0 ? -edge : edge) + s->at.x, s->at.y};
        return p;
    }
    const ScreenAnchor* a = strip > 0 ? LiveAnchor(go) : nullptr;
    if (!a) return {go.position().xy(), imageSize, false};
    // The strip's bottom edge is the screen's: `strip` units below the field's.
    return {{a->bottom.x, a->bottom.y - Field::kHalfHeight - strip},
            StripSize(*a, imageSize),
            a->alpha,
            true};
}

float StripRoom(const World& world) {
    float room = 0;
    world.ForEachWithComponents([&room](GameObject& go) {
        const ScreenAnchor* a = LiveAnchor(go);
        if (!a || go.pendingDestroy() || !go.activeInHierarchy()) return;
        const Image* im = go.GetComponent<Image>();
        // A mirrored (negative) scale still counts as height. With bottom.y 1, image height 1 and
        // scale 1 the top edge is at 1.5 units, for which Fit wants 48 rows.
        const float half = im ? StripSize(*a, im->size).y * std::fabs(go.lossyScale().y) / 2 : 0.f;
        room = std::max(room, a->bottom.y + half);
    });
    return room;
}

}  // namespace engine
