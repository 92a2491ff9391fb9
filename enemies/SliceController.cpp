#include "enemies/SliceController.h"

#include "engine/core/Registry.h"
#include "engine/physics/Rigidbody2D.h"

GRUMBO_COMPONENT(SliceController);

namespace {
// Units per second for SliceID 1 to 4: a shallow pair and a steep pair.
constexpr engine::Vec2 kVelocity[] = {{-4.63f, -3.8f}, {4.63f, -3.8f}, {2.8f, -6}, {-2.8f, -6}};
}  // namespace

void SliceController::Start() {
    auto* body = GetComponent<engine::Rigidbody2D>();
    if (body && SliceID >= 1 && SliceID <= 4) body->SetVelocity(kVelocity[SliceID - 1]);
}
