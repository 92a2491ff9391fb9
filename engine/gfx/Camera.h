#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {

/// The orthographic main camera: it shows `orthographicSize` world units above and below
/// its object's position.
class Camera : public Component {
public:
    float orthographicSize = 4;
    Color background{0, 0, 0, 1};
    /// The world is drawn this far off the camera's place, in world units: a screen shake
    /// that moves nothing the game reads (not set by data).
    Vec2 shake;
    /// Sprites are drawn as their twin named with this suffix where the art has one (the
    /// flyers' "-marked" pictures for colour-blind players); empty: as named (not set by data).
    std::string spriteVariant;

    /// The first active camera, or nullptr.
    static Camera* main();

    void Fields(FieldVisitor& v) override;
};

/// The screen the game is shown on.
namespace Screen {
/// Height of the screen (window) in pixels.
int height();
int width();
}  // namespace Screen

}  // namespace engine
