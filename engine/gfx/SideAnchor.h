#pragma once
#include "engine/core/Component.h"

namespace engine {

class World;

/// Puts its object's UI (Image, Text) in one of the bars beside the play field on a wide
/// output. The bars are drawn at the field's scale in whole art columns; the UI shows only
/// when its bar is at least `minWidth` units wide and is hidden otherwise (a 9:16 or taller
/// output has no bars). `at` is the centre in units from the bar's middle, y as in the
/// field; an Image with `fill` covers its whole bar.
class SideAnchor final : public Component {
public:
    int side = -1;  // -1 the left bar, 1 the right one
    Vec2 at;
    bool fill = false;
    float minWidth = 2;

    void Fields(FieldVisitor& v) override;
};

/// Whether the active scene has UI anchored beside the field (so wide outputs draw bars).
bool HasSideUi(const World& world);

}  // namespace engine
