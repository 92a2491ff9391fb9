#pragma once
#include "engine/core/Component.h"
#include "engine/gfx/SpriteRenderer.h"

namespace engine {

/// A UI image in screen space, anchored to the play field. An alpha of 0 hides it.
class Image final : public Component {
public:
    Sprite sprite;
    Color color;
    Vec2 size{1, 1};  // in play-field units; a sprite is stretched to fill it
    int sortingOrder = 0;
    /// 0 to 1: how strongly a white silhouette is drawn over the sprite (a held button).
    float flash = 0;

    void Fields(FieldVisitor& v) override;
};

}  // namespace engine
