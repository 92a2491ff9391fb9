#include "player/BigBulletController.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(BigBulletController);

BigBulletController::BigBulletController()
    : Spray(6.0f),
      stages_{{
          {&timeTrigger1, &lockTrigger1, "anim3", 0, StageExtra::None},
          {&timeTrigger2, &lockTrigger2, "anim5", 0, StageExtra::None},
          {&timeTrigger3, &lockTrigger3, "anim3", -1.5f, StageExtra::None},
          {&timeTrigger4, &lockTrigger4, "anim5", -1, StageExtra::None},
          {&timeTrigger4b, &lockTrigger4b, "anim1", 0, StageExtra::None},
          {&timeTrigger4c, &lockTrigger4c, "anim6", 0, StageExtra::None},
          {&timeTrigger5, &lockTrigger5, "anim5", -0.5f, StageExtra::None},
          {&timeTrigger6, &lockTrigger6, "anim6", -0.5f, StageExtra::None},
          {&timeTrigger7, &lockTrigger7, "anim7", 0, StageExtra::None},
          {&timeTrigger8, &lockTrigger8, "anim2", 0, StageExtra::None},
          {&timeTrigger9, &lockTrigger9, "anim7", 0, StageExtra::None},
          {&timeTrigger10, &lockTrigger10, "anim2", 0, StageExtra::None},
          {&timeTrigger11, &lockTrigger11, "anim7", 0, StageExtra::None},
          {&timeTrigger12, &lockTrigger12, "anim2", 0, StageExtra::None},
          {&timeTrigger13, &lockTrigger13, "anim7", 0, StageExtra::ColliderOffFirst},
          {&timeTrigger14, &lockTrigger14, "anim2", 0, StageExtra::None},
          {&timeTrigger15, &lockTrigger15, "anim7", 0, StageExtra::None},
          {&timeTrigger16, &lockTrigger16, "anim2", 0, StageExtra::LogDone},
      }} {}

void BigBulletController::Fields(engine::FieldVisitor& v) {
    v.Field("speed", speed);
    v.Field("timeTrigger1", timeTrigger1);
    v.Field("timeTrigger2", timeTrigger2);
    v.Field("timeTrigger3", timeTrigger3);
    v.Field("timeTrigger4", timeTrigger4);
    v.Field("timeTrigger4b", timeTrigger4b);
    v.Field("timeTrigger4c", timeTrigger4c);
    v.Field("timeTrigger5", timeTrigger5);
    v.Field("timeTrigger6", timeTrigger6);
    v.Field("timeTrigger7", timeTrigger7);
    v.Field("timeTrigger8", timeTrigger8);
    v.Field("timeTrigger9", timeTrigger9);
    v.Field("timeTrigger10", timeTrigger10);
    v.Field("timeTrigger11", timeTrigger11);
    v.Field("timeTrigger12", timeTrigger12);
    v.Field("timeTrigger13", timeTrigger13);
    v.Field("timeTrigger14", timeTrigger14);
    v.Field("timeTrigger15", timeTrigger15);
    v.Field("timeTrigger16", timeTrigger16);
}

engine::Routine BigBulletController::AnimDestroyBullet() {
    DisableCollider();
    SetTrigger("anim8");
    co_await engine::Wait{0.08f};
    SetTrigger("anim9");
    co_await engine::Wait{0.08f};
    SetTrigger("anim10");
    co_await engine::Wait{0.05f};
    StartRoutine(DestroyBullet());
}
