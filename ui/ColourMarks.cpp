/*
 * Reads the stored setting every frame and sets the main camera's sprite suffix, so a change takes
 * effect without reloading the scene.
 */
#include "ui/ColourMarks.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/gfx/Camera.h"

GRUMBO_COMPONENT(ColourMarks);

void ColourMarks::Update() {
    if (engine::Camera* cam = engine::Camera::main())
        cam->spriteVariant = engine::GetPref("colourMarks", 0) == 1 ? "-marked" : "";
}
