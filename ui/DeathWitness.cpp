/*
 * Reports each death once, using told_ as a latch shared by the contact handler and the frame
 * update. A contact with an enemy claims the death first, Update explains one that is still
 * unclaimed, and a living player opens the latch again.
 */
#include "ui/DeathWitness.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "player/PlayerController.h"
#include "ui/DeathMark.h"

GRUMBO_COMPONENT(DeathWitness);

void DeathWitness::OnTriggerEnter2D(engine::GameObject& other) {
    const auto* player = GetComponent<PlayerController>();
    if (told_ || !player || !player->isDead) return;
    // Other contacts leave the latch open, so Update can still name the cause.
    if (other.tag != "Enermy" && other.tag != "BeePickFlower") return;
    told_ = true;  // the controller, before this, took this contact as the death
    DeathMark::KilledBy(other);
}

void DeathWitness::Update() {
    const auto* player = GetComponent<PlayerController>();
    if (!player) return;
    if (!player->isDead) {
        told_ = false;
        return;
    }
    if (told_) return;
    told_ = true;
    if (player->dieByGrumbo)
        DeathMark::Crushed();
    else
        DeathMark::TimeUp();
}
