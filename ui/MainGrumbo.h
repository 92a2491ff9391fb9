#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/gfx/SpriteRenderer.h"

/// The menu's ape: its first two images take turns every 0.2 s.
class MainGrumbo : public engine::Component {
public:
    std::vector<engine::Sprite> sprites;                 // at least two
    engine::SpriteRenderer* mainGrumboSprite = nullptr;  // its own object's, from its first frame

    void Awake() override;
    void Start() override;
    void Fields(engine::FieldVisitor& v) override;

    engine::Routine Animate();

private:
    void Show(size_t n);
};
