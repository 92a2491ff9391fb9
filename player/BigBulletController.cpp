/*
 * Sets up one kind of bullet: a table of timed stages, and the routine that plays its last
 * animations before it is destroyed.
 */
#include "player/BigBulletController.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(BigBulletController);

// The rows hold the addresses of this object's own time and lock members, so a member-wise copy
// would still point into the original. Each text matches the name of the time member beside it,
// and both must change together. From timeTrigger7 on, the rows alternate between "anim7" and
// "anim2"; only timeTrigger13 and timeTrigger16 carry an extra.
BigBulletController::BigBulletController()
    : Spray(6.0f),
      stages_{{
          {"timeTrigger1", &timeTrigger1, &lockTrigger1, "anim3", 0, StageExtra::None},
          {"timeTrigger2", &timeTrigger2, &lockTrigger2, "anim5", 0, StageExtra::None},
          {"timeTrigger3", &timeTrigger3, &lockTrigger3, "anim3", -1.5f, StageExtra::None},
          {"timeTrigger4", &timeTrigger4, &lockTrigger4, "anim5", -1, StageExtra::None},
          {"timeTrigger4b", &timeTrigger4b, &lockTrigger4b, "anim1", 0, StageExtra::None},
          {"timeTrigger4c", &timeTrigger4c, &lockTrigger4c, "anim6", 0, StageExtra::None},
          {"timeTrigger5", &timeTrigger5, &lockTrigger5, "anim5", -0.5f, StageExtra::None},
          {"timeTrigger6", &timeTrigger6, &lockTrigger6, "anim6", -0.5f, StageExtra::None},
          {"timeTrigger7", &timeTrigger7, &lockTrigger7, "anim7", 0, StageExtra::None},
          {"timeTrigger8", &timeTrigger8, &lockTrigger8, "anim2", 0, StageExtra::None},
          {"timeTrigger9", &timeTrigger9, &lockTrigger9, "anim7", 0, StageExtra::None},
          {"timeTrigger10", &timeTrigger10, &lockTrigger10, "anim2", 0, StageExtra::None},
          {"timeTrigger11", &timeTrigger11, &lockTrigger11, "anim7", 0, StageExtra::None},
          {"timeTrigger12", &timeTrigger12, &lockTrigger12, "anim2", 0, StageExtra::None},
          {"timeTrigger13", &timeTrigger13, &lockTrigger13, "anim7", 0,
           StageExtra::ColliderOffFirst},
          {"timeTrigger14", &timeTrigger14, &lockTrigger14, "anim2", 0, StageExtra::None},
          {"timeTrigger15", &timeTrigger15, &lockTrigger15, "anim7", 0, StageExtra::None},
          {"timeTrigger16", &timeTrigger16, &lockTrigger16, "anim2", 0, StageExtra::LogDone},
      }} {}

engine::Routine BigBulletController::AnimDestroyBullet() {
    DisableCollider();
    SetTrigger("anim8");
    co_await engine::Wait{0.08f};
    SetTrigger("anim9");
    co_await engine::Wait{0.08f};
    SetTrigger("anim10");
    co_await engine::Wait{0.05f};
    // Started as a routine of its own and not awaited, so this one ends right here.
    StartRoutine(DestroyBullet());
}
