/*
 * Wobbles a hive by setting its position between two points, and later drops it by making its body
 * dynamic.
 */
#include "ape/SwingingHive.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

using engine::Routine;
using engine::Wait;

void SwingingHive::Start() {
    SwingReplay();
}

void SwingingHive::SwingReplay() {
    // Call this with the hive at rest: in mid-wobble the displaced position would become the new
    // rest position.
    firstPos = gameObject().position();
    secondPos = firstPos + engine::Vec3{offset_, 0, 0};
    StartRoutine(Swing());
}

void SwingingHive::FallDown() {
    StartRoutine(FallDownCor());
}

// Two quick swings, a 0.5 s pause and two more, ending at rest.
Routine SwingingHive::Swing() {
    co_await Wait{firstWait_};
    gameObject().SetPosition(secondPos);
    co_await Wait{0.05f};
    gameObject().SetPosition(firstPos);
    co_await Wait{0.05f};
    gameObject().SetPosition(secondPos);
    co_await Wait{0.05f};
    gameObject().SetPosition(firstPos);
    co_await Wait{0.5f};
    for (int i = 0; i < 2; ++i) {
        gameObject().SetPosition(secondPos);
        co_await Wait{0.05f};
        gameObject().SetPosition(firstPos);
        co_await Wait{0.05f};
    }
}

Routine SwingingHive::FallDownCor() {
    co_await Wait{0.5f};
    if (auto* body = GetComponent<engine::Rigidbody2D>())
        body->SetBodyType(engine::BodyType::Dynamic);
}
