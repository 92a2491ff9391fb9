/*
 * Takes a flower through standing, being carried, falling and standing again, steered by two flags
 * that Update tests: bePick during a carry and inFallProcess from the drop until the return. A
 * trigger contact starts the carry, an empty carrier reference starts the fall and enough ground
 * contact ends it. Drop and BackToOrigin mirror each other, so a change one makes to gravity,
 * collider or layer contacts must be undone in the other.
 */
#include "rules/FlowerController.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Physics2D.h"

GRUMBO_COMPONENT(FlowerController);

// Id 0 gives layer 9 and id 4 gives 16; id 5 gives -1, which SwitchFlyerContacts skips.
int FlowerController::LayerOf(int32_t id) {
    constexpr int kLayers[] = {9, 13, 14, 15, 16};
    return id >= 0 && id < 5 ? kLayers[id] : -1;
}

void FlowerController::Fields(engine::FieldVisitor& v) {
    v.Field("flowerID", flowerID);
    v.Field("startPoint", startPoint);
    v.Field("stopPoint", stopPoint);
}

void FlowerController::Start() {
    canBePick = true;
    firstPos = gameObject().position();
    myBody = GetComponent<engine::Rigidbody2D>();
    myCol = GetComponent<engine::BoxCollider2D>();
    anim = GetComponent<engine::Animator>();
    landing_ = engine::Physics2D::GetMask({"Ground5"});
}

void FlowerController::OnTriggerEnter2D(engine::GameObject& other) {
    // canBePick stays false from the pick until BackToOrigin, so a second flyer cannot take a
    // carried or falling flower.
    if (other.tag != "BeePickFlower" || !canBePick) return;
    canBePick = false;
    beePickFlower = &other;
    bePick = true;
    Report("picked");
}

void FlowerController::CarriedAway() {
    Report("gone");
    engine::Destroy(gameObject());
}

void FlowerController::Report(const char* what) const {
    engine::TraceEvent("flower").Int("flower", flowerID).Str("what", what);
}

void FlowerController::Update() {
    if (bePick) {
        if (!oneShot) {
            if (anim) anim->SetTrigger("Swing");
            oneShot = true;
        }
        if (beePickFlower) {
            FollowCarrier();
        } else {
            // This sets inFallProcess, so the fall steps below already run in the same frame.
            Drop();
        }
    }
    if (!inFallProcess) return;
    if (anim) anim->SetTrigger("Idle");
    // Cleared here so that the next carry sends "Swing" again.
    oneShot = false;
    if (!Landed()) return;
    if (!landed_) Report("landed");
    landed_ = true;
    // Only frames with ground contact count; frames in the air keep what was counted.
    timeForOrigin += engine::Time::deltaTime();
    // At 0.02 s per frame this takes about 50 contact frames, which need not be consecutive.
    if (timeForOrigin < kBackAfter) return;
    BackToOrigin();
}

void FlowerController::FollowCarrier() {
    const engine::Vec3 carrier = beePickFlower->position();
    gameObject().SetPosition({carrier.x, carrier.y - kCarryDrop, carrier.z});
}

void FlowerController::Drop() {
    inFallProcess = true;
    SwitchFlyerContacts(false);
    // A solid collider lets the flower come to rest on the ground; as a trigger it would sink
    // through.
    if (myCol) myCol->isTrigger = false;
    if (myBody) myBody->gravityScale = 1;
    bePick = false;
    Report("drop");
}

bool FlowerController::Landed() const {
    // Without both probe ends no landing is seen, so the flower stays in its fall and cannot be
    // picked.
    if (!startPoint || !stopPoint) return false;
    return static_cast<bool>(engine::Physics2D::Linecast(startPoint->position().xy(),
                                                         stopPoint->position().xy(), landing_));
}

void FlowerController::BackToOrigin() {
    // The body keeps its velocity: it rests on the ground by now.
    if (myBody) myBody->gravityScale = 0;
    SwitchFlyerContacts(true);
    if (myCol) myCol->isTrigger = true;
    canBePick = true;
    beePickFlower.Reset();
    gameObject().SetPosition(firstPos);
    timeForOrigin = 0;
    inFallProcess = false;
    landed_ = false;
    Report("back");
}

void FlowerController::SwitchFlyerContacts(bool on) const {
    const int layer = LayerOf(flowerID);
    if (layer >= 0) engine::Physics2D::IgnoreLayerCollision(layer, kIgnoredWhileFalling, !on);
}
