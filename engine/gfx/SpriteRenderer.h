#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {

/// Names a sprite of the art registry ("player/stand", ...): data/art holds the images.
using Sprite = std::string;

/// Draws one sprite at its object's position, in world units (32 art pixels a unit).
class SpriteRenderer final : public Component {
public:
    Sprite sprite;
    bool flipX = false;
    bool flipY = false;
    Color color;
    int sortingOrder = 0;  // higher draws later (on top)
    /// 0 to 1: how strongly a white silhouette is drawn over the sprite (a hit flash).
    float flash = 0;
    /// Drawn one art pixel around the picture's edge (alpha 0: none), to single it out.
    Color outline{0, 0, 0, 0};
    /// Where the picture is drawn off its object's place, in world units: a shake that
    /// moves nothing else (not set by data).
    Vec2 shake;

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
