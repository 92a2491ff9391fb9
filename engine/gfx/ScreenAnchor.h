#pragma once
#include "engine/core/Component.h"

namespace engine {

class World;

/// Ties its object's UI (Image, Text) to the bottom edge of the screen. When the output is
/// taller than the play field and the free strip below the field has room, the UI is drawn
/// (and hit) there, at `bottom`; otherwise it stays at its object's place in the field.
/// Only this object's own UI moves, not its children's.
class ScreenAnchor final : public Component {
public:
    Vec2 bottom;      // centre in units: x from the screen's middle, y up from its bottom edge
    Vec2 size;        // the Image's size in the strip; 0 keeps its own `size`
    float alpha = 0;  // the colour alpha of a shown Image in the strip; 0 keeps its own

    void Fields(FieldVisitor& v) override;
};

/// Where an object's UI is drawn and hit, in play-field units (y below -4 lies in the
/// strip), and the Image size and alpha to use there.
struct UiPlace {
    Vec2 centre;
    Vec2 size;
    float alpha = 0;  // 0: the image's own
    bool inStrip = false;
    bool inSide = false;  // in a bar beside the field (SideAnchor)
    bool hidden = false;  // side UI without a bar wide enough
};

/// `strip`: the units of free strip drawn below the field (0: none, everything in the field).
/// `side`: the width in units of each bar drawn beside the field (0: none).
/// `imageSize` is the object's Image size (or 0 for a label).
UiPlace PlaceUi(const GameObject& go, Vec2 imageSize, float strip, float side = 0);

/// The height in units the active anchored UI needs below the field: the top of the highest
/// anchored image (the centre of a label); 0 when nothing is anchored.
float StripRoom(const World& world);

}  // namespace engine
