/*
 * Runs an endless two-image loop on its own object's sprite renderer: Awake rejects too short an
 * image list, Start finds the renderer and starts the routine, and the routine starts itself again
 * after each pass.
 */
#include "ui/MainGrumbo.h"

#include "engine/core/Data.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

GRUMBO_COMPONENT(MainGrumbo);

namespace {
constexpr float kFrameSeconds = 0.2f;
}  // namespace

void MainGrumbo::Awake() {
    // Show() indexes images 0 and 1 without a range check, so a shorter list has to stop here.
    if (sprites.size() < 2)
        throw engine::DataError("MainGrumbo on '" + gameObject().name +
                                "': 'sprites' needs two images");
}

void MainGrumbo::Start() {
    mainGrumboSprite = GetComponent<engine::SpriteRenderer>();
    StartRoutine(Animate());
}

void MainGrumbo::Fields(engine::FieldVisitor& v) {
    v.Field("sprites", sprites);
}

engine::Routine MainGrumbo::Animate() {
    // This wait also gives image 1 of the pass before its 0.2 s on screen.
    co_await engine::Wait{kFrameSeconds};
    Show(0);
    co_await engine::Wait{kFrameSeconds};
    Show(1);
    StartAfresh(&MainGrumbo::Animate);
}

void MainGrumbo::Show(size_t n) {
    if (mainGrumboSprite) mainGrumboSprite->sprite = sprites[n];
}
