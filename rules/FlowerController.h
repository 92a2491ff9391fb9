#pragma once
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

/// One flower of the garden. A flyer tagged "BeePickFlower" picks it up and carries it;
/// when the carrier is gone the flower falls through the floors, and after one second of
/// ground contact it stands in its place again.
class FlowerController : public engine::Component {
public:
    int32_t flowerID = 0;             // 0 to 4: picks the physics layer, names it to the flyers
    engine::Vec3 firstPos;            // where it stands; taken on its first frame
    engine::ObjectRef beePickFlower;  // the carrier, or none
    bool bePick = false;              // being carried
    bool canBePick = false;           // may be picked up
    engine::Ref<engine::Rigidbody2D> myBody;
    engine::Ref<engine::BoxCollider2D> myCol;
    engine::Ref<engine::Animator> anim;
    engine::ObjectRef startPoint;  // the landing probe runs from here...
    engine::ObjectRef stopPoint;   // ...to here, against "Ground5" only
    float timeForOrigin = 0;       // seconds of ground contact since the drop
    bool inFallProcess = false;    // dropped and not yet back
    bool oneShot = false;          // "Swing" has been sent for this carry

    /// How far below its carrier a carried flower hangs.
    static constexpr float kCarryDrop = 0.15f;
    /// Seconds on the ground before a dropped flower is back in its place.
    static constexpr float kBackAfter = 1.0f;
    /// The layer a falling flower does not collide with: 12, "Flyer" in the shipped layer
    /// names, so a dropped flower falls past the flyers.
    static constexpr int kIgnoredWhileFalling = 12;

    /// The physics layer of flower `id`; -1 for an id outside 0..4.
    static int LayerOf(int32_t id);

    /// Its carrier got away with it: the flower is removed for the rest of the level.
    void CarriedAway();

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::GameObject& other) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    void FollowCarrier();
    void Drop();
    bool Landed() const;
    void BackToOrigin();
    void SwitchFlyerContacts(bool on) const;
    /// Writes a "flower" trace event.
    void Report(const char* what) const;

    engine::LayerMask landing_;  // the "Ground5" layer, looked up once
    bool landed_ = false;        // the current fall has touched the ground
};
