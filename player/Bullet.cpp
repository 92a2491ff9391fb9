/*
 * Supplies the small spray's stage table and hit animation, while the inherited Spray code counts
 * the stages down and moves it.
 */
#include "player/Bullet.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(Bullet);

// The table points at this object's own timers and latches, so a memberwise copy would still drive
// the original's.
Bullet::Bullet()
    : Spray(3.75f),
      stages_{{
          {"timeTrigger1", &timeTrigger1, &lockTrigger1, "BulletAnim1", 0, StageExtra::None},
          {"timeTrigger2", &timeTrigger2, &lockTrigger2, "BulletAnim2", 0, StageExtra::None},
          {"timeTrigger3", &timeTrigger3, &lockTrigger3, "BulletAnim3", -1.5f, StageExtra::None},
          {"timeTrigger4", &timeTrigger4, &lockTrigger4, "BulletAnim4", -1, StageExtra::None},
          {"timeTrigger4b", &timeTrigger4b, &lockTrigger4b, "BulletAnim3", 0, StageExtra::None},
          {"timeTrigger4c", &timeTrigger4c, &lockTrigger4c, "BulletAnim4", 0, StageExtra::None},
          {"timeTrigger5", &timeTrigger5, &lockTrigger5, "BulletAnim5", -1, StageExtra::None},
          {"timeTrigger6", &timeTrigger6, &lockTrigger6, "BulletAnim6", -1, StageExtra::None},
          {"timeTrigger7", &timeTrigger7, &lockTrigger7, "BulletAnim7", -1.5f,
           StageExtra::ColliderOff},
      }} {
    // The speed changes add up to -6, so the last stage leaves it at 0; with the default times it
    // has then risen about 2.86.
    speed = 6;
}

engine::Routine Bullet::AnimDestroyBullet() {
    DisableCollider();
    SetTrigger("BulletAnim8");
    co_await engine::Wait{0.05f};
    SetTrigger("BulletAnim9");
    co_await engine::Wait{0.05f};
    SetTrigger("BulletAnim10");
    StartRoutine(DestroyBullet());
}
